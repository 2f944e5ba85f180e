/*
 * Creates a user widget from a class, ticks it while the component is visible, and detaches it at
 * end of play. The widget is held through a weak pointer, so each use fetches it again and copes
 * with null.
 */
#include "Engine/Character/WidgetComponent.h"

#include "Engine/UMG/UserWidget.h"

UWidgetComponent::UWidgetComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
}

void UWidgetComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	UUserWidget* Current = GetUserWidgetObject();
	if (Current && IsVisible())
	{
		Current->NativeTick(Current->GetCachedGeometry(), DeltaTime);
		Current->TickAnimations(DeltaTime);
	}
}

void UWidgetComponent::BeginPlay()
{
	Super::BeginPlay();
	InitWidget();
}

void UWidgetComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	if (UUserWidget* Current = GetUserWidgetObject())
	{
		Current->RemoveFromParent();
	}
	Super::EndPlay(EndPlayReason);
}

void UWidgetComponent::SetWidgetClass(UClass* InWidgetClass)
{
	if (WidgetClass == InWidgetClass)
	{
		return;
	}
	WidgetClass = InWidgetClass;
	if (HasBegunPlay())
	{
		// The old widget has to go first, since InitWidget creates one only when none is held.
		// Before play starts the class is just stored, and BeginPlay creates the widget.
		SetWidget(nullptr);
		InitWidget();
	}
}

void UWidgetComponent::InitWidget()
{
	if (!GetUserWidgetObject() && WidgetClass && WidgetClass->IsChildOf(UUserWidget::StaticClass()))
	{
		Widget = CreateWidget<UUserWidget>(this, WidgetClass);
	}
}

void UWidgetComponent::SetWidget(UUserWidget* InWidget)
{
	if (UUserWidget* Current = GetUserWidgetObject(); Current && Current != InWidget)
	{
		Current->RemoveFromParent();
	}
	Widget = InWidget;
}

UUserWidget* UWidgetComponent::GetUserWidgetObject() const
{
	return Cast<UUserWidget>(Widget.Get());
}
