/*
 * Answers viewport size, scale and geometry queries from the running game's viewport client,
 * looked up afresh on each call, so a changed size or scale shows in the next answer. The geometry
 * is built from the other two queries and takes over their fallbacks.
 */
#include "Engine/UMG/WidgetLayoutLibrary.h"

#include "Engine/Framework/EngineLoop.h"
#include "Engine/Framework/GameInstance.h"
#include "Engine/Framework/GameViewportClient.h"

namespace
{
	const UGameViewportClient* FindViewport()
	{
		FEngineLoop* Loop = FEngineLoop::Get();
		const UGameInstance* Instance = Loop ? Loop->GetGameInstance() : nullptr;
		return Instance ? Instance->GetGameViewportClient() : nullptr;
	}
}

FVector2D UWidgetLayoutLibrary::GetViewportSize(const UObject* WorldContextObject)
{
	const UGameViewportClient* Client = FindViewport();
	return Client ? FVector2D(Client->ViewportSize.X, Client->ViewportSize.Y) : FVector2D::ZeroVector;
}

float UWidgetLayoutLibrary::GetViewportScale(const UObject* WorldContextObject)
{
	const UGameViewportClient* Client = FindViewport();
	return Client ? Client->DPIScale : 1.0f;
}

FGeometry UWidgetLayoutLibrary::GetViewportWidgetGeometry(const UObject* WorldContextObject)
{
	const FVector2D Pixels = GetViewportSize(WorldContextObject);
	const float Scale = GetViewportScale(WorldContextObject);
	FGeometry Geometry;
	// Guards the divisions below: 1920 pixels at scale 2 give 960 units, at scale 0 they stay
	// 1920.
	Geometry.Scale = Scale > 0.f ? Scale : 1.f;
	Geometry.LocalSize = FVector2D(Pixels.X / Geometry.Scale, Pixels.Y / Geometry.Scale);
	return Geometry;
}
