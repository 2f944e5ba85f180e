// One place to bring every platform stand-in back to a fresh device: tests and the engine loop's
// start-up call it so that no recording or setting leaks from one run into the next.
#pragma once

struct FPlatformServices
{
	// Clears the event log and every recorder, drops queued life-cycle events and their bindings,
	// empties the currency code, clears an exit request and restarts the simulated clock at the
	// machine's current time; forgets the ad service's and the store's state in memory (the store's
	// unfinished transactions stay on the device).
	static void ResetAll();
};
