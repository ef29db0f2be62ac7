#pragma once
// Registers the mail window for layouts and gives the home window's mail button its call.
void RegisterMail();
