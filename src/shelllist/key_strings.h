#pragma once
// Resource ids of the key texts the list's key table matches ("Ctrl+A", "Del", ...).
// Plain #defines: the resource compiler reads this file too.
#define IDS_KEY_SELECT_ALL 64001
#define IDS_KEY_DELETE 64002
#define IDS_KEY_COPY 64003
#define IDS_KEY_CUT 64004
#define IDS_KEY_PASTE 64005
#define IDS_KEY_REFRESH 64006
#define IDS_KEY_RENAME 64007
