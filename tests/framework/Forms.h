// The ids of the resources that the window tests use.
#pragma once

#define IDR_TEST_FRAME 10
#define IDD_TEST_DIALOG 11
#define IDD_TEST_FORM 12

#define IDC_NAME 100
#define IDC_PERCENT 101
#define IDC_FLAG 102
#define IDC_GROUP 103

#define ID_GUARDED 200
#define ID_UNHANDLED 201
#define ID_APPLICATION 202
