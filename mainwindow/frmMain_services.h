#pragma once
// Desktop services the main window uses (fonts, printers, documents,
// keystrokes, wheel forwarding, the plot background).
#include "foundation/Documents.h"
#include "graphs/GridLines.h"
#include "platform/Fonts.h"
#include "platform/Keystrokes.h"
#include "platform/Printers.h"
#include "platform/ScreenCapture.h"
#include "platform/SystemInfo.h"
