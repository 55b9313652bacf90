#ifndef BW_CORE_PICTURE_IDS_H
#define BW_CORE_PICTURE_IDS_H
// Resource ids of the button glyphs, RCDATA resources holding pixel text (see
// core/picture.h). Plain defines, as the resource compiler reads this file too.

#define IDP_UPONE 201
#define IDP_NEWFOLDER 202
#define IDP_RECOPEN 203
#define IDP_RECEMPTY 204
#define IDP_LICONS 205
#define IDP_SICON 206
#define IDP_LIST 207
#define IDP_DETAILS 208
// The Hints button of the browser window and the speed button of the Hints window.
#define IDP_HINTS 209

#endif
