#pragma once
// The application going to the background (window minimised, script
// `background`) and coming back.
void enterBackground();
void enterForeground();
