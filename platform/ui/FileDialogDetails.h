#pragma once

// How the program's file dialogs list their files.

class QFileDialog;

// Qt gives the detail view's size, type and date columns the width of
// English samples, which the Chinese sizes and dates outgrow ("13.50 KiB",
// "2026/12/16 18:11"): they take the width of what they show. Qt's Chinese
// texts lack the type of a folder, which read "Folder": it reads "文件夹".
void ShowFileDetailsWhole(QFileDialog& dialog);
