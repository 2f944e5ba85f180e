#pragma once

#include "Engine/Config/ConsoleManager.h"
#include "Engine/Framework/EngineLoop.h"

namespace AwConsole
{
	// Registers a console command when an engine loop starts (once, however many loops start), so
	// that a command of a file's own is there for every program without a list of them elsewhere.
	// Name and Help are literals. Returns true, for a file's static flag to start it.
	template <typename TDelegate>
	bool RegisterAtStartup(const TCHAR* Name, const TCHAR* Help, TDelegate Command)
	{
		FEngineLoop::GetStartupCallbacks().Add([Name, Help, Command](FEngineLoop&) {
			IConsoleManager& Console = IConsoleManager::Get();
			if (!Console.FindConsoleObject(Name))
			{
				Console.RegisterConsoleCommand(Name, Help, Command);
			}
		});
		return true;
	}
}
