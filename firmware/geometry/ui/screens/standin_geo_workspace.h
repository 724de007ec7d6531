#pragma once
// Stand-in for the Geometry workspace of the menus-and-handlers work
// (branch wt-gu1b): the document saved after a command, and the workspace
// torn down and built again from "@GEOM". The change that merges that work
// deletes this file and switches its callers to the workspace's header.

// The document saved under geo_item_name; a failure shows error box 4.
void geo_commit();
// A fresh document and editor state loaded from geo_item_name.
void geo_workspace_open();
// The document saved (failures not reported), editor and document freed.
void geo_workspace_close();
