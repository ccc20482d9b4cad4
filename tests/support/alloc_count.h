// Every allocation this test program makes through operator new, counted.
#pragma once

long AllocationCount();
