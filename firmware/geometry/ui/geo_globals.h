#pragma once
// The Geometry application's one document, its editor state and the name
// of the "@GEOM" item they are loaded from and saved to. The front end sets
// and clears them; every part of the model reads them.
class GeometryDocument;
class GeoEditorState;

extern GeometryDocument* geo_document;
extern GeoEditorState* geo_editor;
// At most 8 bytes and a terminator.
extern char geo_item_name[9];

// Trace entries of the current document that are live and whose traced
// object is live; 0 without a document.
int geo_trace_count();
