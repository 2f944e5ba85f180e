/*
 * Shows the current stage and runs the chapter panel. The stage label works by comparison: a timed
 * poll reads the current stage id and redraws only when it differs from the id last drawn, while
 * UpdateData can also be called directly to force a redraw. The panel keeps its state in two open
 * flags and a notice state. Its handlers change only those and then call OpenWindow, which works
 * out every visibility afresh, so a new way of opening a part must end in that call too.
 */
#include "Ashenwarden/UI/HUD/ChapterWidgets.h"

#include <cmath>

#include "Ashenwarden/Battle/BattleStageManager.h"
#include "Ashenwarden/Core/QVConvert_IDUtil.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/UI/Controller/Ctrl_Portal.h"
#include "Ashenwarden/UI/HUD/HUDPoll.h"
#include "Ashenwarden/UI/UIManager.h"

namespace
{
	const char* const StepNames[] = {"Step0", "Step1", "Step2", "Step3"};

	// The shown state is a parameter because parts holding buttons need Visible, while notice
	// images need HitTestInvisible so that they don't take the clicks meant for what lies under
	// them.
	ESlateVisibility ShownIf(bool bShown, ESlateVisibility Shown) { return bShown ? Shown : ESlateVisibility::Collapsed; }
}

void UWS_InfoChapter::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(txt_StageID, "txt_StageID");
	for (int32 I = 0; I < NumSteps; ++I)
	{
		B.Bind(Step[I], StepNames[I]);
	}
}

void UWS_InfoChapter::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	Steps.Reset();
	for (int32 I = 0; I < NumSteps; ++I)
	{
		Steps.Add(Step[I].Get());
	}
	// The first tick already checks.
	UpdateTime_ = Period;
	if (UUIManager* UI = UUIManager::_Instance.Get())
	{
		UI->SetWS_InfoChapter(this);
	}
}

void UWS_InfoChapter::NativeTick(const FGeometry& MyGeometry, float InDeltaTime)
{
	Super::NativeTick(MyGeometry, InDeltaTime);
	// The id is read only when the poll is due, since the getter may also write the client's
	// current stage.
	if (AwHUD::Poll(UpdateTime_, InDeltaTime, Period, AwHUD::ERemainder::Reset) && GetCurrentStageID() != ShownStageID_)
	{
		UpdateData();
	}
}

int32 UWS_InfoChapter::GetCurrentStageID()
{
	// The stage being played, as the stage manager last set it; before any is set, the story stage
	// last played, which becomes the current one.
	UClientDataManager* Client = UClientDataManager::_Instance.Get();
	if (!Client)
	{
		return 0;
	}
	// Zero stands for "not set yet". Without a record it stays zero, so the next call tries again.
	if (Client->CurStageID_ == 0)
	{
		const FGameData* Record = UClientDataManager::GetGameData();
		Client->CurStageID_ = Record ? Record->ContentInfo_.LastPlayStageID : 0;
	}
	return Client->CurStageID_;
}

void UWS_InfoChapter::UpdateData()
{
	const int32 ID = GetCurrentStageID();
	// Recorded before the checks, so the poll regards this id as shown; drawing the same id again
	// takes a direct call.
	ShownStageID_ = ID;
	const UClientDataManager* Client = UClientDataManager::_Instance.Get();
	if (ID <= 100 || !Client || !Client->CtrlPortal)
	{
		return;
	}
	txt_StageID->SetText(FText::FromString(
		FString::Printf("%d-%d", UQVConvert_IDUtil::StoryStage_ID_To_Chapter(ID), UQVConvert_IDUtil::StoryStage_ID_To_ChapterStep(ID))));
	for (UImage* Marker : Steps)
	{
		Marker->SetVisibility(ESlateVisibility::Collapsed);
	}
	// Stage 103 gives 3 and lights Steps[2]; stage 105 gives 0, lights no marker and signals the
	// boss instead.
	const int32 InGroup = ID % 5;
	if (InGroup != 0)
	{
		Steps[InGroup - 1]->SetVisibility(ESlateVisibility::HitTestInvisible);
	}
	SetBoss(InGroup == 0);
}

void UWS_InfoChapter::SetBoss(bool bBoss)
{
	if (!bBoss)
	{
		return;
	}
	// Counts every redraw on a boss step, so redrawing the same stage signals again.
	++BossSignals;
	if (UUIManager* UI = UUIManager::_Instance.Get())
	{
		UI->BossWarning_Start();
	}
}

// ---- UWS_Chapter ----------------------------------------------------------------------------------

void UWS_Chapter::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(txt_Chapter, "txt_Chapter", false);
	B.Bind(txt_ChapterName, "txt_ChapterName", false);
	B.Bind(txt_Exp, "txt_Exp", false);
	B.Bind(img_SmallNotice, "img_SmallNotice");
	B.Bind(img_MiddleNotice, "img_MiddleNotice");
	B.Bind(img_LargeNotice, "img_LargeNotice");
	B.Bind(btn_Small, "btn_Small");
	B.Bind(btn_Middle, "btn_Middle");
	B.Bind(SizeBox_Middle, "SizeBox_Middle");
	B.Bind(SizeBox_Large, "SizeBox_Large");
}

void UWS_Chapter::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	btn_Small->OnClicked.AddUnique(this, &UWS_Chapter::ButtonSmall_Clicked);
	btn_Middle->OnClicked.AddUnique(this, &UWS_Chapter::ButtonMiddle_Clicked);
	// Overrides the member's initial 1, so the first due poll sees a change and lays the panel out
	// with its notice.
	NoticeState_ = 0;
	OpenWindow();
}

void UWS_Chapter::NativeTick(const FGeometry& MyGeometry, float InDeltaTime)
{
	Super::NativeTick(MyGeometry, InDeltaTime);
	if (AwHUD::Poll(NoticeCheckTime_, InDeltaTime, NoticePeriod) && NoticeState_ != 1)
	{
		NoticeState_ = 1;
		OpenWindow();
	}
	if (NoticeState_ == 1)
	{
		NoticePhase_ += 4.f * InDeltaTime;
		// One pulse takes 2π / 4, about 1.57 s, and the value runs from -0.7 to 1.3.
		const float Alpha = std::sin(NoticePhase_) + 0.3f;
		for (UImage* Notice : {img_SmallNotice.Get(), img_MiddleNotice.Get(), img_LargeNotice.Get()})
		{
			Notice->SetColorAndOpacity(FLinearColor(1.f, 1.f, 1.f, Alpha));
		}
	}
}

void UWS_Chapter::ButtonSmall_Clicked()
{
	// bOpenLarge_ is left alone, so reopening the middle part brings the large one back if it was
	// open.
	bOpenMiddle_ = !bOpenMiddle_;
	OpenWindow();
}

void UWS_Chapter::ButtonMiddle_Clicked()
{
	bOpenLarge_ = !bOpenLarge_;
	OpenWindow();
}

void UWS_Chapter::OpenWindow()
{
	const bool bNotice = NoticeState_ != 0;
	SizeBox_Middle->SetVisibility(ShownIf(bOpenMiddle_, ESlateVisibility::Visible));
	SizeBox_Large->SetVisibility(ShownIf(bOpenMiddle_ && bOpenLarge_, ESlateVisibility::Visible));
	// The three conditions exclude each other, so at most one notice shows. With bOpenLarge_ set
	// but the middle part closed, it is the small one.
	img_SmallNotice->SetVisibility(ShownIf(bNotice && !bOpenMiddle_, ESlateVisibility::HitTestInvisible));
	img_MiddleNotice->SetVisibility(ShownIf(bNotice && bOpenMiddle_ && !bOpenLarge_, ESlateVisibility::HitTestInvisible));
	img_LargeNotice->SetVisibility(ShownIf(bNotice && bOpenMiddle_ && bOpenLarge_, ESlateVisibility::HitTestInvisible));
}
