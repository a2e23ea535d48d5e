// Identifiers of the surface tests' bitmaps.
#pragma once

#define IDB_TEST_RECOLOR4 300
#define IDB_TEST_MASKED8 301
#define IDB_TEST_DIRECT24 302
#define IDB_TEST_TOPDOWN8 303
#define IDB_TEST_V4HEADER 310
#define IDB_TEST_RLE8 311
#define IDB_TEST_HUGECOUNT 312
#define IDB_TEST_DEEPCOUNT 313
#define IDB_TEST_TRUNCATED 314
