#pragma once
// The format screen's twelve function-key menus (application menus 0-11)
// and the control codes their keys deliver.
#include <cstdint>

#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/sheetapp/condentry/cond_entry.h"

enum FormatMenuId : int32_t {
  kMenuConditions = 0,
  kMenuType = 1,
  kMenuRelations = 2,
  kMenuRelations2 = 3,
  kMenuFormat = 4,
  kMenuValue = 5,
  kMenuValueSpecial = 6,
  kMenuGrab = 7,
  kMenuExpression = 8,
  kFormatOwnMenus = 9,  // 9-11: the expression entry's TYPE, CELL and RELATNL
  kFormatMenuCount = 12,
};

enum FormatKey : uint32_t {
  kKeyGrab = kCondEntryGrab,
  kKeyCondition1 = 41,  // ... 43
  kKeyCellValue = 44,
  kKeyExpression = 45,
  kKeyRelation1 = 50,      // relation r: 50 + r, up to 58
  kKeyRelationPage2 = 59,  // F6 of the relations' first page
  kKeyRelationPage1 = 62,  // F6 of the second page
  kKeySetFormat = 60,
  kKeyNoFormat = 61,
};

// Menus 0-8, one data table; 9-11 are the expression entry's.
extern const FkeyMenu kFormatMenus[kFormatOwnMenus];
