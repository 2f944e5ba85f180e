// The slider, the progress-bar style and an image's dynamic material.
#include "Engine/Framework/EngineTestHarness.h"
#include "Engine/Framework/MaterialInterface.h"
#include "Engine/Framework/SoftObjectPtr.h"
#include "Engine/UMG/UMGTestTypes.h"

// Records the slider's events.
class UUMGTestSliderOwner : public UObject
{
	AW_CLASS(UUMGTestSliderOwner, UObject)

public:
	// Holds callbacks in the order they fire. The slider test empties it before each step, so
	// whatever it holds afterwards belongs to that step alone.
	TArray<FString> Events;
	// %g drops trailing zeros and float noise, so 0.4f is recorded as "value 0.4" and a value
	// clamped to 1 as "value 1", which is how the table spells them.
	void OnValue(float Value) { Events.Add(FString::Printf("value %g", double(Value))); }
	void OnBegin() { Events.Add("begin"); }
	void OnEnd() { Events.Add("end"); }
};

namespace
{
	class FWidgetControlsTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			// The layouts are reached through static calls and outlive a fixture, so they are
			// reset here as well as in TearDown.
			FWidgetLayouts::Reset();
			Harness.AddMap("Login", R"({"Actors": []})");
			// Becomes /Game/UI/Test/M_Bar.M_Bar, the material the second test loads. Its Fill of
			// 0.25 is the number that test reads back through the dynamic instance.
			Harness.WriteFile("Content/UI/Test/M_Bar.json", R"({"Class": "MaterialInstanceConstant", "ScalarParameters": {"Fill": 0.25}})");
			ASSERT_TRUE(Harness.Boot());
		}
		void TearDown() override { FWidgetLayouts::Reset(); }

		FEngineTestHarness Harness;
	};
}

TEST_F(FWidgetControlsTest, TheSliderReportsCaptureAndEveryChangeOfItsClampedValue)
{
	UUserWidget* Root = CreateWidget<UUserWidget>(Harness.GetWorld());
	USlider* Slider = NewObject<USlider>(Root);
	Root->SetRootWidget(Slider);
	UUMGTestSliderOwner* Owner = NewObject<UUMGTestSliderOwner>(Harness.GetWorld());
	Slider->OnValueChanged.AddDynamic(Owner, &UUMGTestSliderOwner::OnValue);
	Slider->OnMouseCaptureBegin.AddDynamic(Owner, &UUMGTestSliderOwner::OnBegin);
	Slider->OnMouseCaptureEnd.AddDynamic(Owner, &UUMGTestSliderOwner::OnEnd);

	EXPECT_FALSE(Slider->BeginCapture()) << "not in the viewport: no input";
	EXPECT_FALSE(Slider->Drag(0.5f));
	Root->AddToViewport(0);

	// The steps run in order on one slider, each starting from the state the last one left, so
	// rows can't be reordered freely. A null Event means nothing may fire. With capture held, 1.7
	// is clamped to 1 and -2 to 0, while a repeated 0.4 succeeds silently because the value did
	// not change. After "end" a drag is refused, but "set" still works, since SetValue needs no
	// capture.
	const struct
	{
		const char* Step;
		float Value;
		bool bOk;
		const char* Event;
	} Steps[] = {
		{"begin", 0.f, true, "begin"},
		{"begin", 0.f, false, nullptr},
		{"drag", 0.4f, true, "value 0.4"},
		{"drag", 0.4f, true, nullptr},
		{"drag", 1.7f, true, "value 1"},
		{"drag", -2.f, true, "value 0"},
		{"end", 0.f, true, "end"},
		{"end", 0.f, false, nullptr},
		{"drag", 0.5f, false, nullptr},
		{"set", 0.9f, true, "value 0.9"},
		{"set", 0.9f, true, nullptr},
	};
	for (const auto& Step : Steps)
	{
		Owner->Events.Empty();
		const FString Kind(Step.Step);
		// SetValue reports no result, so a "set" step keeps this true, matching its rows in the
		// table.
		bool bOk = true;
		if (Kind == "begin")
		{
			bOk = Slider->BeginCapture();
		}
		else if (Kind == "drag")
		{
			bOk = Slider->Drag(Step.Value);
		}
		else if (Kind == "end")
		{
			bOk = Slider->EndCapture();
		}
		else
		{
			Slider->SetValue(Step.Value);
		}
		EXPECT_EQ(bOk, Step.bOk) << Step.Step << " " << Step.Value;
		// Compares the whole list, so an extra event fails the step just as a missing one does.
		EXPECT_EQ(Owner->Events, Step.Event ? TArray<FString>({FString(Step.Event)}) : TArray<FString>()) << Step.Step << " " << Step.Value;
	}
	EXPECT_FLOAT_EQ(Slider->GetValue(), 0.9f);
	Root->RemoveFromParent();
}

TEST_F(FWidgetControlsTest, TheProgressStyleAndTheImagesDynamicMaterial)
{
	UProgressBar* Bar = NewObject<UProgressBar>(Harness.GetWorld());
	UMaterialInterface* Material = LoadObject<UMaterialInterface>(nullptr, TEXT("/Game/UI/Test/M_Bar.M_Bar"));
	ASSERT_NE(Material, nullptr);
	FProgressBarStyle Style = Bar->GetWidgetStyle();
	Style.BackgroundImage.SetResourceObject(Material);
	EXPECT_EQ(Bar->GetWidgetStyle().BackgroundImage.GetResourceObject(), nullptr) << "a copy until it is set back";
	// Only the background was changed in the copy, so setting the style back must leave FillImage
	// without a resource.
	Bar->SetWidgetStyle(Style);
	EXPECT_EQ(Bar->GetWidgetStyle().BackgroundImage.GetResourceObject(), Material);
	EXPECT_EQ(Bar->GetWidgetStyle().FillImage.GetResourceObject(), nullptr);

	UImage* Plain = NewObject<UImage>(Harness.GetWorld());
	EXPECT_EQ(Plain->GetDynamicMaterial(), nullptr) << "no material: no instance";
	UImage* ByPath = NewObject<UImage>(Harness.GetWorld());
	// Only the path is set, no resource object, so GetDynamicMaterial has to find the material
	// itself. The parent check below shows it arrives at the same object that LoadObject returned.
	ByPath->Brush.ResourcePath = "/Game/UI/Test/M_Bar.M_Bar";
	UMaterialInstanceDynamic* Dynamic = ByPath->GetDynamicMaterial();
	ASSERT_NE(Dynamic, nullptr);
	// A second call gives back the first instance instead of making another.
	EXPECT_EQ(ByPath->GetDynamicMaterial(), Dynamic);
	EXPECT_EQ(Dynamic->GetParentMaterial(), Material);
	// Starts at 0 so that 0.25 can only have come from the parent's scalar parameter.
	float Fill = 0.f;
	EXPECT_TRUE(Dynamic->GetScalarParameterValue(FName("Fill"), Fill));
	EXPECT_FLOAT_EQ(Fill, 0.25f);
}
