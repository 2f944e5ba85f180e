/*
 * Plays a flipbook on a curve clock and keeps the widget's settings while its drawn object comes
 * and goes. SFlipbook starts a fresh sequence whenever its animation or looping is set, and picks
 * the current sprite from the curve's progress. UFlipbook holds the animation and tint and passes
 * calls on to MyFlipbook, checking first that it exists. On show the order matters: load the
 * asset, build the drawn object, then push the settings into it.
 */
#include "Engine/UMG/Flipbook.h"

#include <cmath>

#include "Engine/Framework/Texture2D.h"

// ---- SFlipbook ----------------------------------------------------------------------------------

void SFlipbook::Construct(const FArguments& Args)
{
	ColorAndOpacity = Args.ColorAndOpacity;
	Flipbook = Args.Animation;
	OnMouseButtonDown = Args.OnMouseButtonDown;
	ConstructAnimation();
}

void SFlipbook::ConstructAnimation()
{
	// A new sequence drops the earlier curve, so the handle in Curve has to be taken again below.
	Sequence = FCurveSequence();
	float Duration = 1.f;
	if (const UPaperFlipbook* Book = Flipbook.Get())
	{
		// A rate of 0 (or one giving no finite, positive length) plays its first frame for a second.
		const float Rate = Book->GetFramesPerSecond();
		// 12 frames at 24 per second give 0.5 s.
		const float Length = Rate > 0.f ? float(Book->GetNumFrames()) / Rate : 0.f;
		Duration = std::isfinite(Length) && Length > 0.f ? Length : 1.f;
	}
	Curve = Sequence.AddCurve(0.f, Duration, ECurveEaseFunction::Linear);
	Sequence.Play(bLoop, 0.f);
}

void SFlipbook::SetAnimation(UPaperFlipbook* InFlipbook)
{
	Flipbook = InFlipbook;
	ConstructAnimation();
}

void SFlipbook::SetLooping(bool bInLoop)
{
	// The new value reaches the sequence only through its Play call, so a change of looping
	// restarts the flipbook from its first frame.
	bLoop = bInLoop;
	ConstructAnimation();
}

void SFlipbook::Play()
{
	// Only a sequence paused part way resumes. One that is running or has ended starts over.
	if (Sequence.IsPlaying() || Sequence.IsAtEnd())
	{
		ConstructAnimation();
	}
	else
	{
		Sequence.Resume();
	}
}

void SFlipbook::Pause()
{
	Sequence.Pause();
}

float SFlipbook::GetDuration() const
{
	const UPaperFlipbook* Book = Flipbook.Get();
	return Book ? Book->GetTotalDuration() : 0.f;
}

FEventReply SFlipbook::HandleMouseButtonDown(const FGeometry& Geometry, const FPointerEvent& Event) const
{
	return OnMouseButtonDown.IsBound() ? OnMouseButtonDown.Execute(Geometry, Event) : FEventReply::Unhandled();
}

FVector2D SFlipbook::SpriteSize(const UPaperSprite* Sprite)
{
	if (!Sprite)
	{
		return FVector2D(0.0, 0.0);
	}
	const FSlateAtlasData Atlas = Sprite->GetSlateAtlasData();
	const UTexture2D* Texture = Atlas.AtlasTexture;
	if (!Texture)
	{
		return FVector2D(0.0, 0.0);
	}
	// SizeUV is a fraction of the texture: (0.25, 0.5) of a 512 x 256 texture is 128 x 128.
	return FVector2D(Atlas.SizeUV.X * Texture->GetSurfaceWidth(), Atlas.SizeUV.Y * Texture->GetSurfaceHeight());
}

FVector2D SFlipbook::ComputeDesiredSize() const
{
	const UPaperFlipbook* Book = Flipbook.Get();
	return Book ? SpriteSize(Book->GetSpriteAtFrame(0)) : FVector2D(0.0, 0.0);
}

UPaperSprite* SFlipbook::GetCurrentSprite() const
{
	const UPaperFlipbook* Book = Flipbook.Get();
	return Book ? Book->GetSpriteAtTime(Curve.GetLerp() * Book->GetTotalDuration()) : nullptr;
}

FVector2D SFlipbook::GetCurrentSpriteSize() const
{
	return SpriteSize(GetCurrentSprite());
}

// ---- UFlipbook ----------------------------------------------------------------------------------

void UFlipbook::RebuildWidget()
{
	MyFlipbook = MakeShared<SFlipbook>();
	SFlipbook::FArguments Args;
	Args.Animation = Animation.Get();
	MyFlipbook->Construct(Args);
}

void UFlipbook::SynchronizeProperties()
{
	if (!MyFlipbook)
	{
		return;
	}
	// Construct was given the animation alone, so the other settings arrive here. SetAnimation
	// still starts with the old loop flag; SetLooping after it restarts with the right one.
	MyFlipbook->SetAnimation(Animation.Get());
	MyFlipbook->SetLooping(Loop);
	MyFlipbook->SetColorAndOpacity(ColorAndOpacity);
	FOnPointerEvent Handler;
	Handler.BindUObject(this, &UFlipbook::HandleMouseButtonDown);
	MyFlipbook->SetOnMouseButtonDown(Handler);
}

void UFlipbook::ReleaseSlateResources()
{
	MyFlipbook.reset();
}

void UFlipbook::OnTreeShown()
{
	if (!bAssetLoaded)
	{
		// Set before the load, so the asset is tried once in the widget's life, even if the load
		// gives nothing.
		bAssetLoaded = true;
		if (!Animation && !AnimationAsset.IsNull())
		{
			Animation = AnimationAsset.LoadSynchronous();
		}
	}
	// A second call while the drawn widget exists leaves its playback alone.
	if (!MyFlipbook)
	{
		RebuildWidget();
		SynchronizeProperties();
		InvalidateLayout();
	}
}

void UFlipbook::OnTreeHidden()
{
	// The playback position goes with the drawn widget, so the next show starts at the first
	// frame.
	ReleaseSlateResources();
	InvalidateLayout();
}

void UFlipbook::Play()
{
	if (MyFlipbook)
	{
		MyFlipbook->Play();
	}
}

void UFlipbook::Pause()
{
	if (MyFlipbook)
	{
		MyFlipbook->Pause();
	}
}

void UFlipbook::SetAnimation(UPaperFlipbook* InAnimation)
{
	// Setting the flipbook already in use must not restart it. Null passes through and clears the
	// animation.
	if (InAnimation && InAnimation == Animation.Get())
	{
		return;
	}
	Animation = InAnimation;
	if (MyFlipbook)
	{
		MyFlipbook->SetAnimation(InAnimation);
	}
	InvalidateLayout();
}

void UFlipbook::SetLooping(bool InLoop)
{
	if (MyFlipbook)
	{
		MyFlipbook->SetLooping(InLoop);
	}
}

void UFlipbook::SetColorAndOpacity(FLinearColor InColor)
{
	ColorAndOpacity = InColor;
	if (MyFlipbook)
	{
		MyFlipbook->SetColorAndOpacity(InColor);
	}
}

float UFlipbook::GetDuration() const
{
	// Reads 0 while not shown, even with Animation set.
	return MyFlipbook ? MyFlipbook->GetDuration() : 0.f;
}

UPaperFlipbook* UFlipbook::GetSourceFlipbook() const
{
	return MyFlipbook ? MyFlipbook->GetFlipbook() : nullptr;
}

bool UFlipbook::IsLooping() const
{
	return MyFlipbook && MyFlipbook->IsLooping();
}

bool UFlipbook::IsPlaying() const
{
	return MyFlipbook && MyFlipbook->IsPlaying();
}

FEventReply UFlipbook::HandleMouseButtonDown(FGeometry Geometry, const FPointerEvent& Event)
{
	return OnMouseButtonDownEvent.IsBound() ? OnMouseButtonDownEvent.Execute(Geometry, Event) : FEventReply::Unhandled();
}

FEventReply UFlipbook::MouseButtonDown(const FPointerEvent& Event)
{
	if (!MyFlipbook || !CanTakeInput())
	{
		return FEventReply::Unhandled();
	}
	// The press goes through the drawn widget's bound handler, which leads back to
	// HandleMouseButtonDown and from there to OnMouseButtonDownEvent.
	return MyFlipbook->HandleMouseButtonDown(GetCachedGeometry(), Event);
}

FVector2D UFlipbook::ComputeDesiredSize() const
{
	return MyFlipbook ? MyFlipbook->ComputeDesiredSize() : FVector2D(0.0, 0.0);
}

FString UFlipbook::DescribeForDump() const
{
	if (!MyFlipbook)
	{
		return FString::Printf(TEXT("flipbook %s (not shown)"), Animation ? *Animation->GetName() : TEXT("none"));
	}
	const UPaperSprite* Sprite = MyFlipbook->GetCurrentSprite();
	return FString::Printf(TEXT("flipbook %s %s%s frame %s"), MyFlipbook->GetFlipbook() ? *MyFlipbook->GetFlipbook()->GetName() : TEXT("none"),
		MyFlipbook->IsPlaying() ? TEXT("playing") : TEXT("stopped"), MyFlipbook->IsLooping() ? TEXT(" looping") : TEXT(""),
		Sprite ? *Sprite->GetName() : TEXT("none"));
}
