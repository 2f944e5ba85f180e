// UBaseUIWidget: the base of the screens and popups the UI manager opens by blueprint path and keeps
// in its popup history.
//
// It adds a name the history finds it under, the link to the screen that opened it, a default
// viewport layer, a close that happens exactly once and may tell the opener how the popup ended, a
// lock against a second exit while a closing animation runs, refresh and tab hooks, tween hooks and
// a timed auto-run message. It binds no sub-widgets: its Exit closes at once (unless locked), its
// tween hooks do nothing and the end of a leaving tween only closes.
//
// UBasePopupWidget: the popups that appear and leave by the shared window tweens. A popup that has
// the window "canvas_Window" grows it (0.2 s: scale from 0 to 1 with OutCubic) and leaves locked, the
// window shrinking to 0 with Linear, whose end refreshes the opener and closes once. Without a window
// it behaves as its base, except that the end of a leaving tween also refreshes the opener.
//
// Order of a screen's start (the UI manager's MakeDefaultWidget): created (NativeOnInitialized runs
// inside the creation, so the auto-run check and any layer change a screen makes there come before
// the manager reads the layer), named, added to the viewport (NativeConstruct), linked to its opener,
// pushed on the history.
#pragma once

#include "Ashenwarden/Core/TableDefs.h"
#include "Ashenwarden/UI/UITypes.h"
#include "Engine/Runtime/TimerManager.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/UserWidget.h"

class UBaseUIWidget : public UUserWidget
{
	AW_CLASS(UBaseUIWidget, UUserWidget)

public:
	TObjectPtr<UBaseUIWidget> pBeforeWidget;
	FName WidgetName;
	EWidgetName EnumWidgetName = EWidgetName::Noname;
	FTimerHandle RunTimerHandle;
	ERunWidgetMessage RunMessage = ERunWidgetMessage::None;
	int32 layerZOrder = UILayer::Default;
	bool isLock = false;
	bool isClose = false;
	// Set by a popup made anew for every showing that nothing holds once it is closed (a level-up
	// notice, a content result): its close destroys it with its tree (the memory goes at the end
	// of the frame), so that a long run does not keep every one it showed.
	bool bDestroyWhenClosed = false;
	int32 TabSelect_ = 0;

	static constexpr float TweenTime = 0.2f;

	// ---- Hooks of a screen -----------------------------------------------------------------------
	virtual void SetTab(int32 Tab) {}
	virtual void UpdateData() {}
	// ReflashAll redraws everything (UpdateData); the lighter levels are the screen's own.
	virtual void UpdateData_Level(EUpdateData_Level Level);
	virtual void Network_Callback(int32 NetState) {}
	// Switches the tab; stores nothing.
	virtual void SetTabCursor(int32 Tab) { SetTab(Tab); }
	virtual int32 GetTabCursor() const { return TabSelect_; }
	// Runs inside every close, before the widget leaves its parent.
	virtual void OnClose() {}
	virtual void OnRefreshData() {}
	virtual int32 GetLayerZOrder() { return layerZOrder; }
	// How a popup this screen opened ended.
	virtual void CloseMessageRefresh() { UpdateData(); }
	virtual void CloseMessageOk() {}
	virtual void CloseMessageCancel() {}
	// Nothing while locked; else Close(true).
	virtual void Exit();
	// The screen's appearing and leaving tweens: none here.
	virtual void Tween_Appear() {}
	virtual void Tween_Disappear() {}
	// The end of a leaving tween: Close(true).
	virtual void Tween_DisappearOnComplete(UWidget* Tweened) { Close(true); }
	// Marks the auto-run message done and lets the popup history move on.
	virtual void RunWidgetMessage();

	// Blueprint-callable forms.
	void RefreshData() { OnRefreshData(); }

	void NativeOnInitialized() override;

	// ---- Opening and closing ---------------------------------------------------------------------
	void SetWidgetName(const FName& Name) { WidgetName = Name; }
	void SetBeforeWidget(UBaseUIWidget* BeforeWidget) { pBeforeWidget = BeforeWidget; }
	UBaseUIWidget* GetBeforeWidget() const { return pBeforeWidget.Get(); }
	// Redraws the opener, when there is one.
	void BeforeWidget_UpdateData() const;
	// Once: plays "UI_Close", leaves the popup history (when asked), runs OnClose, leaves the viewport.
	void Close(bool bRemoveHistory);
	// Once: leaves the history, runs OnClose, leaves the viewport, then tells the opener. No sound.
	void CloseWidget(ECloseWidgetMessage Message);

	// ---- Auto-run --------------------------------------------------------------------------------
	// Starts the 1.0 s timer of a pending message.
	void CheckRunWidgetMessage();
	void WaitRunWidgetMessage();
	// True when no message is pending; a finished one is reset to None by the asking.
	bool isAutoRunFinish();

	static constexpr float AutoRunDelay = 1.0f;
};

class UBasePopupWidget : public UBaseUIWidget
{
	AW_CLASS(UBasePopupWidget, UBaseUIWidget)

public:
	TObjectPtr<UCanvasPanel> canvas_Window;

	// Nothing while locked; else the leaving tween (with a window) or Close(true).
	void Exit() override;
	// The widget the popup's tweens move: its window "canvas_Window" (none: no tween).
	virtual UWidget* GetTweenWindow() const { return canvas_Window.Get(); }
	// The window grows from nothing (replacing a tween running on it).
	void Tween_Appear() override;
	// Locks the popup; the window shrinks to nothing, then Tween_DisappearOnComplete.
	void Tween_Disappear() override;
	// Refreshes the opener, then Close(true).
	void Tween_DisappearOnComplete(UWidget* Tweened) override;

	void DeclareBindings(FWidgetBindings& Bindings) override;
};
