// The kit tests' fixture: the UI fixture with the kit's layouts and the string tables its texts come
// from, an owner that records each report with the moment it came, and kit widgets made the way a
// layout makes them (designer values set before their initialisation), shown in the viewport.
#pragma once

#include <functional>
#include <vector>

#include "UITestFixture.h"

#include "Ashenwarden/UI/Controller/Data_EquipBase.h"
#include "Engine/Framework/PaperSprite.h"
#include "Engine/Object/Reflection.h"
#include "Engine/Runtime/TimerManager.h"
#include "Engine/Text/StringTable.h"

struct FKitReport
{
	int32 Value = 0;
	double Time = 0.0;
};

class UKitTestOwner : public UObject
{
	AW_CLASS(UKitTestOwner, UObject)

public:
	TArray<FKitReport> Reports;
	TArray<ESlateVisibility> Seen;
	std::function<void()> OnReportDo;

	void OnReport(int32 Value)
	{
		const FTimerManager* Timers = AwUI::GetTimerManager();
		Reports.Add({Value, Timers ? Timers->GetTime() : 0.0});
		if (OnReportDo)
		{
			OnReportDo();
		}
	}
};

// An equipment record with a chosen grade and sprite.
class UKitTestEquip : public UData_EquipBase
{
	AW_CLASS(UKitTestEquip, UData_EquipBase)

public:
	EObjectGrade Grade = EObjectGrade::None;
	FString SpritePath;
	EObjectGrade GetObjectGrade() const override { return Grade; }
	TSoftObjectPtr<UPaperSprite> GetUPaperSprite() const override { return TSoftObjectPtr<UPaperSprite>(FSoftObjectPath(SpritePath)); }
};

namespace
{
	void VisitKitObject(void* Instance, FReflectedFieldVisitor& Visitor) { static_cast<UObject*>(Instance)->VisitReflectedFields(Visitor); }

	// Sets a designer bool when the widget has it.
	inline void SetBoolField(UObject* Object, const char* Name, bool bValue)
	{
		const AwReflection::FFoundField Field = AwReflection::FindField(Object, &VisitKitObject, FString(Name));
		if (Field.Ptr && Field.Type && Field.Type->Kind == EReflectedKind::Bool)
		{
			Field.Type->SetInt(Field.Ptr, bValue ? 1 : 0);
		}
	}

	inline const TCHAR* KitPath(const char* Name)
	{
		static TMap<FString, FString> Paths;
		FString& Path = Paths.FindOrAdd(FString(Name));
		if (Path.IsEmpty())
		{
			Path = FString::Printf("WidgetBlueprint'/Game/UI/Kit/%s.%s_C'", Name, Name);
		}
		return *Path;
	}
}

class FKitTest : public FUITest
{
protected:
	static constexpr float FrameSeconds = FEngineTestHarness::DefaultDelta;

	void SetUp() override
	{
		if (!AwTest::HasGameContent())
		{
			GTEST_SKIP() << "no game content";
		}
		for (const auto& Entry : std::filesystem::directory_iterator(AwTest::GameContentDir() / "UI/Kit"))
		{
			CopyContent("UI/Kit/" + Entry.path().filename().string());
		}
		CopyContent("UI/MainMenu/Common/WS_BtnTabC.json");
		CopyContent("StringTables_NoLocal/FormatStrings.csv");
		// The string tables of this content root, not those another test left loaded.
		FStringTableRegistry::Get().Reset();
		FUITest::SetUp();
	}

	double Now() const
	{
		const FTimerManager* Timers = AwUI::GetTimerManager();
		return Timers ? Timers->GetTime() : 0.0;
	}

	UKitTestOwner* NewOwner() { return NewObject<UKitTestOwner>(GI()); }

	// A kit widget of the blueprint path: designer values first, then initialised and shown.
	UUserWidget* MakeKit(const TCHAR* Path, const std::function<void(UUserWidget*)>& Designer = {})
	{
		UClass* Class = FWidgetLayouts::LoadWidgetClass(Path);
		if (!Class)
		{
			ADD_FAILURE() << "no class at " << *FString(Path);
			return nullptr;
		}
		UUserWidget* Widget = NewObject<UUserWidget>(GI(), Class);
		if (Designer)
		{
			Designer(Widget);
		}
		FString Error;
		if (!Widget->Initialize(&Error))
		{
			ADD_FAILURE() << *Error;
			return nullptr;
		}
		Widget->AddToViewport(5);
		Harness.RunFrames(1);
		return Widget;
	}
};
