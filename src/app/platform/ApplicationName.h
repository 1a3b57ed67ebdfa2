#pragma once
// The application's name, as dialogs show it in their title. No display name is set: Qt would add
// it to every window's caption (" — Vorn"), and the caption is "Kels Vorn - NAME" exactly.
void NameApplication();
