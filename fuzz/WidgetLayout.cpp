// Fuzzes widget layouts: any bytes as the layout file of a blueprint path. The layout is read and,
// when it fits, a widget is made from it, added to the viewport, laid out, dumped and freed. Nothing
// may crash; depth and size are bounded by the layout reader.
#include <cstddef>
#include <cstdint>

#include "Ashenwarden/UI/Scenario/ScenarioMainUI.h"
#include "Engine/Json/JsonValue.h"
#include "Engine/UMG/WidgetLayout.h"
#include "Engine/UMG/WidgetViewport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	static const bool bQuiet = [] {
		LogUMG.SetVerbosity(ELogVerbosity::NoLogging);
		LogJson.SetVerbosity(ELogVerbosity::NoLogging);
		// The game's screens that layouts name (the seeds hold their layouts).
		(void)UScenarioMainUI::StaticClass();
		return true;
	}();
	(void)bQuiet;
	const FString Text(std::string(reinterpret_cast<const char*>(Data), Size));
	FString Error;
	(void)FWidgetLayouts::ParseLayoutText("/Game/Fuzz/WL_Check.WL_Check_C", Text, false, Error);
	UClass* Class = FWidgetLayouts::ParseLayoutText("/Game/Fuzz/WL_Fuzz.WL_Fuzz_C", Text, true, Error);
	if (Class)
	{
		if (UUserWidget* Widget = CreateWidget<UUserWidget>(GetTransientPackage(), Class))
		{
			Widget->AddToViewport(Widget->GetName().Len());
			FWidgetViewport::Get().TickPhase(0.1f);
			(void)FWidgetViewport::Get().Dump();
			Widget->RemoveFromParent();
			Widget->MarkAsGarbage();
		}
		FWidgetViewport::Get().Reset();
		FObjectSystem::CollectGarbage();
	}
	return 0;
}
