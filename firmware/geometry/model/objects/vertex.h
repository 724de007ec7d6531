#pragma once
// The base of every drawable object class of a Geometry document; it adds
// nothing to gobject.
#include "firmware/geometry/model/objects/gobject.h"

class vertex : public gobject {};
