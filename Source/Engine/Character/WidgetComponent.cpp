#include "Engine/Character/WidgetComponent.h"

#include "Engine/UMG/UserWidget.h"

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
