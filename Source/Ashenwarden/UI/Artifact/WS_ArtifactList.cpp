/*
 * Copies the artifact records of the client data manager's controller into a list view, on
 * construct and whenever UpdateData is called.
 */
#include "Ashenwarden/UI/Artifact/WS_ArtifactList.h"

#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/UI/Controller/Ctrl_Artifact.h"

void UWS_ArtifactList::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(ListView_Artifacts, "ListView_Artifacts");
}

void UWS_ArtifactList::NativeConstruct()
{
	Super::NativeConstruct();
	ListView_Artifacts->SetScrollbarVisibility(ESlateVisibility::Collapsed);
	UpdateData();
}

void UWS_ArtifactList::UpdateData()
{
	const UClientDataManager* Client = UClientDataManager::_Instance.Get();
	// The test comes before the list is cleared, so a refresh without a manager, controller or
	// records does not empty a filled page.
	if (!Client || !Client->CtrlArtifact || Client->CtrlArtifact->GetData_Artifacts().IsEmpty())
	{
		return;
	}
	ListView_Artifacts->ClearListItems();
	// Regenerating the entries makes the rows draw again even when the same record objects are
	// set.
	ListView_Artifacts->RegenerateAllEntries();
	ListView_Artifacts->SetListItems(Client->CtrlArtifact->GetData_Artifacts());
}

FString UWS_ArtifactList::DescribeForDump() const
{
	return FString::Printf(TEXT("artifact page: %d artifacts"), ListView_Artifacts->GetNumItems());
}
