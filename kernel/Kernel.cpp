#include "kernel/Kernel.h"
