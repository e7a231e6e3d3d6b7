#pragma once
// Stand-ins for the desktop controls the windows are built from.
