/*
 * Registers a console command that makes the rating popup through the UI manager and prints
 * whether that worked.
 */
#include "Ashenwarden/Dev/UI/GradeDev.h"

#include <cstdio>

#include "Ashenwarden/UI/Popup/WL_Ratings.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Engine/Config/ConsoleManager.h"

namespace AwGradeDev
{
	namespace
	{
		void Grade(const TArray<FString>&)
		{
			UUIManager* UI = UUIManager::_Instance.Get();
			// Without a UI manager the && stops before the call, and the failure line is printed.
			const bool bOpened = UI && UI->MakeDefaultWidget(UWL_Ratings::GetResourcePath(), nullptr, 0);
			std::printf("  grade: %s\n", bOpened ? "the rating popup is open" : "the rating popup could not be made");
		}
	}

	void Register()
	{
		static FAutoConsoleCommand GGrade(TEXT("Grade"), TEXT("Grade: opens the rating popup"), FConsoleCommandWithArgsDelegate::CreateStatic(&Grade));
	}
}
