// UWidgetComponent: a scene component that shows a UMG user widget in the world (a health bar
// over a character). Headless, it holds the widget: made from WidgetClass at BeginPlay (or by
// InitWidget), outer'd to the component, and released at end of play. While the component is
// visible its widget ticks with it (NativeTick and the widget's animations, in the world's
// component ticks), as a drawn widget would. Nothing is drawn; the draw size and space are kept for
// the game to read.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/ActorComponent.h"

class UUserWidget;

namespace EWidgetSpace
{
	enum Type : uint8
	{
		World,
		Screen,
	};
}

class UWidgetComponent : public USceneComponent
{
	AW_CLASS(UWidgetComponent, USceneComponent)

public:
	UWidgetComponent();
	void BeginPlay() override;
	void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	void SetWidgetClass(UClass* InWidgetClass);
	UClass* GetWidgetClass() const { return WidgetClass; }
	// Makes the widget from the class when there is none yet.
	void InitWidget();
	void SetWidget(UUserWidget* InWidget);
	UUserWidget* GetUserWidgetObject() const;
	UUserWidget* GetWidget() const { return GetUserWidgetObject(); }

	void SetDrawSize(FVector2D Size) { DrawSize = Size; }
	FVector2D GetDrawSize() const { return DrawSize; }
	void SetWidgetSpace(EWidgetSpace::Type NewSpace) { Space = NewSpace; }
	EWidgetSpace::Type GetWidgetSpace() const { return Space; }
	void SetDrawAtDesiredSize(bool bValue) { bDrawAtDesiredSize = bValue; }

private:
	UClass* WidgetClass = nullptr;
	TWeakObjectPtr<UObject> Widget;
	FVector2D DrawSize = FVector2D(500.0, 500.0);
	EWidgetSpace::Type Space = EWidgetSpace::World;
	bool bDrawAtDesiredSize = false;
};
