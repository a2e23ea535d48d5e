// Resource identifiers shared by the resource script and the code.
#pragma once

#define IDI_OMBRIX 128

// Main dialog and its controls.
#define IDD_MAIN 129
#define IDC_OUTPUT_FOLDER 1030
#define IDC_BROWSE_FOLDER 1042
#define IDC_VIEW_DETAILS 1037
#define IDC_VIEW_LIST 1038
#define IDC_VIEW_SMALLICONS 1039
#define IDC_VIEW_LARGEICONS 1040
#define IDC_FILE_LIST 1031
#define IDC_RESIZE 1007
#define IDC_WIDTH_ON 1008
#define IDC_WIDTH 1010
#define IDC_HEIGHT_ON 1009
#define IDC_HEIGHT 1011
#define IDC_FIT_NOTHING 1012
#define IDC_FIT_CROP 1013
#define IDC_CROP_ANCHOR 1015
#define IDC_FIT_STRETCH 1014
#define IDC_BORDER 1016
#define IDC_BORDER_WIDTH 1019
#define IDC_BORDER_COLOR 1018
#define IDC_BORDER_3D 1017
#define IDC_HUE 1021
#define IDC_HUE_VALUE 1024
#define IDC_SATURATION 1022
#define IDC_SATURATION_VALUE 1025
#define IDC_LIGHTNESS 1023
#define IDC_LIGHTNESS_VALUE 1026
#define IDC_PREFIX 1027
#define IDC_NAME_PATTERN 1028
#define IDC_SUFFIX 1029
#define IDC_ROTATION 1002
#define IDC_EXPLORE_FILES 1074
#define IDC_HELP_BUTTON 1053
#define IDC_ABOUT_BUTTON 1054
#define IDC_LOAD_SETTINGS 1059
#define IDC_SAVE_SETTINGS 1058
#define IDC_RESET_SETTINGS 1056
#define IDC_GIF_SETTINGS 1060
#define IDC_CONVERT 1057
#define IDC_RESIZE_GROUP 1000
#define IDC_BORDER_WIDTH_LABEL 1033
#define IDC_BORDER_COLOR_LABEL 1034
#define IDC_PREVIEW 1043
#define IDC_HUE_LABEL 1044
#define IDC_SATURATION_LABEL 1045
#define IDC_LIGHTNESS_LABEL 1046
#define IDC_NAMES_GROUP 1047
#define IDC_PREFIX_LABEL 1048
#define IDC_NAME_LABEL 1049
#define IDC_SUFFIX_LABEL 1050
#define IDC_SPLITTER_PLACE 1035
#define IDC_OUTPUT_LABEL 1051
#define IDC_ROTATE_GROUP 1003

// Pictures: the view buttons (20 x 17, 16 colours, light grey keyed out), the command buttons
// image strips (56 x 56, 256 colours: picture, mask, hot picture, hot mask), the About picture and
// the link cursor. Drawn by res/make_art.py.
#define IDB_VIEW_DETAILS 201
#define IDB_VIEW_LARGEICONS 203
#define IDB_VIEW_LIST 204
#define IDB_VIEW_SMALLICONS 205
#define IDCUR_HAND 209
#define IDB_ABOUT 214
#define IDB_CMD_HELP 223
#define IDB_CMD_ABOUT 224
#define IDB_CMD_EXIT 225
#define IDB_CMD_SAVE 231
#define IDB_CMD_LOAD 232
#define IDB_CMD_RESET 234
#define IDB_CMD_GIFSETTINGS 235

// Menu of the Convert button.
#define IDM_CONVERT 206
#define ID_CONVERT_SELECTION 32772
#define ID_CONVERT_ALL 32773
#define ID_CONVERT_ALL_RECURSIVELY 32774

// Colour palette popup (its grid, control 1, is created at run time).
#define IDD_PALETTE_POPUP 228
#define IDC_PALETTE_GRID 1
#define IDC_PALETTE_LIST 202
#define IDC_PALETTE_TABS 1000

// Overwrite question.
#define IDD_CONFIRM_OVERWRITE 159
#define IDC_OVERWRITE_YES_TO_ALL 6
#define IDC_OVERWRITE_NO 7
#define IDC_OVERWRITE_NO_TO_ALL 8
#define IDC_OVERWRITE_ICON 1167
#define IDC_OVERWRITE_PATH 1169

// Progress dialog of a batch.
#define IDD_PROGRESS 229
#define IDC_PROGRESS_FROM 1061
#define IDC_PROGRESS_TO 1062
#define IDC_PROGRESS_BAR 1063
#define IDC_PROGRESS_CANCEL 1064

// GIF options dialog.
#define IDD_GIF_OPTIONS 236
#define IDC_GIF_INTERLACE 1182
#define IDC_GIF_TRANSPARENT_COLOR 1181
#define IDC_GIF_NO_TRANSPARENCY 1179
#define IDC_GIF_COLOR_TRANSPARENCY 1180
#define IDC_GIF_OK 1073
#define IDC_GIF_CANCEL 1054
#define IDC_GIF_REDUCE_COLORS 1160

// About box (its picture is IDB_ABOUT, the hand of its links IDCUR_HAND).
#define IDD_ABOUT 155
#define IDC_ABOUT_VERSION 1162
#define IDC_ABOUT_SITE 1158
#define IDC_ABOUT_MAIL 1161
