// Identifiers of the custom controls' test dialog.
#pragma once

#define IDD_CTL_BUTTONS 950
#define IDC_CTL_SAVE 951
#define IDC_CTL_YES 952
#define IDC_CTL_VIEW 953
#define IDC_CTL_PLAIN 954
#define IDM_CTL_MENU 960
#define ID_CTL_FIRST 961
#define ID_CTL_PLAIN_ITEM 962
