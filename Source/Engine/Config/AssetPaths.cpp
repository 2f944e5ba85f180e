/*
 * Translates between asset paths such as /Game/X/MI_Body.MI_Body and files under the project
 * content folder. Parsing works on text alone; the resolvers then walk the disk one folder at a
 * time, ignoring case, and compare real locations so that a symbolic link cannot lead out of the
 * content folder. Listing goes the other way: it resolves a folder, collects its files and builds
 * an object path for each. Failures return false and, when the caller passes OutError, a message.
 */
#include "Engine/Config/AssetPaths.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "Engine/Config/Paths.h"

namespace fs = std::filesystem;

namespace
{
	const char* const GameMount = "/Game";

	// Returns false in every case, so a caller can report and fail in one return statement.
	bool SetError(FString* OutError, const FString& Why)
	{
		if (OutError)
		{
			*OutError = Why;
		}
		return false;
	}

	// Splits "/Mount/A/B" into the mount and the pieces; refuses unsafe forms.
	bool SplitPath(const FString& InPath, FString& OutTypeName, FString& OutMount, std::vector<std::string>& OutPieces, FString* OutError)
	{
		std::string Path = InPath.TrimStartAndEnd().GetStd();
		OutTypeName.Empty();
		const size_t Quote = Path.find('\'');
		if (Quote != std::string::npos)
		{
			// Type'/Game/...'
			if (Path.size() < Quote + 2 || Path.back() != '\'')
			{
				return SetError(OutError, FString::Printf(TEXT("Malformed asset path \"%s\""), *InPath));
			}
			OutTypeName = FString(Path.substr(0, Quote));
			Path = Path.substr(Quote + 1, Path.size() - Quote - 2);
		}
		// A NUL would cut the path short in system calls, and a backslash is a folder separator on
		// Windows that the split at '/' would not see.
		if (Path.find('\0') != std::string::npos || Path.find('\\') != std::string::npos || Path.find('\'') != std::string::npos)
		{
			return SetError(OutError, FString::Printf(TEXT("Refused asset path \"%s\": it holds characters that paths may not hold"), *InPath));
		}
		if (Path.empty() || Path[0] != '/')
		{
			return SetError(OutError, FString::Printf(TEXT("Refused asset path \"%s\": it does not start with a mount point such as /Game/"), *InPath));
		}
		OutPieces.clear();
		size_t Start = 1;
		while (Start <= Path.size())
		{
			size_t End = Path.find('/', Start);
			if (End == std::string::npos)
			{
				End = Path.size();
			}
			std::string Piece = Path.substr(Start, End - Start);
			Start = End + 1;
			// Doubled and trailing slashes vanish here: "/Game//X/" yields Game and X. A bare "/"
			// yields no pieces and is refused after the loop.
			if (Piece.empty())
			{
				continue;
			}
			if (Piece == "." || Piece == "..")
			{
				return SetError(OutError, FString::Printf(TEXT("Refused asset path \"%s\": it may not step out of its folder"), *InPath));
			}
			OutPieces.push_back(std::move(Piece));
		}
		if (OutPieces.empty())
		{
			return SetError(OutError, FString::Printf(TEXT("Malformed asset path \"%s\""), *InPath));
		}
		// The first piece becomes the mount, so OutPieces may end up empty, as for "/Game".
		// ResolveFolder accepts that as the content root, while Parse refuses it because no asset
		// is named.
		OutMount = FString("/" + OutPieces.front());
		OutPieces.erase(OutPieces.begin());
		return true;
	}

	// The entry of Dir whose name equals Name ignoring case (an exact match first), or empty.
	fs::path FindChild(const fs::path& Dir, const std::string& Name, bool bWantDirectory)
	{
		std::error_code Error;
		const fs::path Exact = Dir / Name;
		if (bWantDirectory ? fs::is_directory(Exact, Error) : fs::is_regular_file(Exact, Error))
		{
			return Exact;
		}
		std::vector<fs::path> Matches;
		fs::directory_iterator It(Dir, fs::directory_options::skip_permission_denied, Error);
		if (Error)
		{
			return fs::path();
		}
		for (const fs::directory_iterator End; It != End; It.increment(Error))
		{
			if (Error)
			{
				break;
			}
			const std::string EntryName = It->path().filename().string();
			if (!AwString::EqualsIgnoreCase(EntryName, Name))
			{
				continue;
			}
			std::error_code StatusError;
			if (bWantDirectory ? It->is_directory(StatusError) : It->is_regular_file(StatusError))
			{
				Matches.push_back(It->path());
			}
		}
		if (Matches.empty())
		{
			return fs::path();
		}
		// Directory order is unspecified, so sorting makes the choice repeatable when several
		// names differ only in case.
		std::sort(Matches.begin(), Matches.end());
		return Matches.front();
	}

	// True when Target's real location lies inside Root's real location.
	bool IsInsideRoot(const fs::path& Target, const fs::path& Root)
	{
		std::error_code Error;
		// Both paths must exist, because canonical resolves links on disk; a failure counts as
		// outside.
		const fs::path RealRoot = fs::canonical(Root, Error);
		if (Error)
		{
			return false;
		}
		const fs::path RealTarget = fs::canonical(Target, Error);
		if (Error)
		{
			return false;
		}
		auto RootIt = RealRoot.begin();
		auto TargetIt = RealTarget.begin();
		// Comparing whole path elements keeps a sibling such as ContentOld from passing as part of
		// Content, which a plain string prefix test would allow. Root itself counts as inside.
		for (; RootIt != RealRoot.end(); ++RootIt, ++TargetIt)
		{
			if (TargetIt == RealTarget.end() || *RootIt != *TargetIt)
			{
				return false;
			}
		}
		return true;
	}

	bool WalkFolders(const FString& InPath, const std::vector<std::string>& Pieces, size_t Count, fs::path& OutDir, FString* OutError)
	{
		const fs::path Root(FPaths::ProjectContentDir().GetStd());
		fs::path Dir = Root;
		for (size_t Index = 0; Index < Count; ++Index)
		{
			const fs::path Next = FindChild(Dir, Pieces[Index], true);
			if (Next.empty())
			{
				return SetError(OutError, FString::Printf(TEXT("No folder for the asset path \"%s\" under %s"), *InPath, *FPaths::ProjectContentDir()));
			}
			Dir = Next;
		}
		// One check after the walk is enough, since canonical resolves the links of every folder
		// passed on the way. With a Count of 0 the result is the content folder itself.
		if (!IsInsideRoot(Dir, Root))
		{
			return SetError(OutError, FString::Printf(TEXT("Refused asset path \"%s\": it leads outside the content folder"), *InPath));
		}
		OutDir = Dir;
		return true;
	}

	FString NormalExtension(const FString& Extension)
	{
		// Accepts "json" and ".json" alike; an empty extension stays empty.
		if (Extension.IsEmpty() || Extension[0] == '.')
		{
			return Extension;
		}
		return TEXT(".") + Extension;
	}
}

bool FAssetPaths::Parse(const FString& InPath, FAssetPathParts& OutParts, FString* OutError)
{
	OutParts = FAssetPathParts();
	std::vector<std::string> Pieces;
	if (!SplitPath(InPath, OutParts.TypeName, OutParts.MountPoint, Pieces, OutError))
	{
		return false;
	}
	if (Pieces.empty())
	{
		return SetError(OutError, FString::Printf(TEXT("The asset path \"%s\" names no asset"), *InPath));
	}
	std::string Last = Pieces.back();
	Pieces.pop_back();
	for (const std::string& Folder : Pieces)
	{
		OutParts.Folders.Add(FString(Folder));
	}
	// "Name.Object:SubObject": the package is the part before the first '.'.
	const size_t Colon = Last.find(':');
	// The sub-object goes first, so that a '.' inside it is not taken for the one between package
	// and object.
	if (Colon != std::string::npos)
	{
		Last = Last.substr(0, Colon);
	}
	const size_t Dot = Last.find('.');
	const std::string Asset = Last.substr(0, Dot);
	// Without a dot the object takes the asset's name. "BP_A.BP_A_C" gives asset BP_A and object
	// BP_A_C, which is marked as a class; "BP_A." has an empty object and is refused.
	const std::string Object = Dot == std::string::npos ? Asset : Last.substr(Dot + 1);
	if (Asset.empty() || Object.empty())
	{
		return SetError(OutError, FString::Printf(TEXT("Malformed asset path \"%s\""), *InPath));
	}
	OutParts.AssetName = FString(Asset);
	OutParts.ObjectName = FString(Object);
	OutParts.bIsClass = OutParts.ObjectName.EndsWith(TEXT("_C")) && OutParts.ObjectName.Len() > 2;
	// Built from the parsed pieces rather than cut from InPath, so type prefix, object name and
	// extra slashes are gone: "/Game//X/A.A" becomes "/Game/X/A".
	OutParts.PackagePath = OutParts.MountPoint;
	for (const FString& Folder : OutParts.Folders)
	{
		OutParts.PackagePath += TEXT("/") + Folder;
	}
	OutParts.PackagePath += TEXT("/") + OutParts.AssetName;
	return true;
}

bool FAssetPaths::ResolveFile(const FString& AssetPath, const FString& Extension, FString& OutFilename, FString* OutError)
{
	FAssetPathParts Parts;
	if (!Parse(AssetPath, Parts, OutError))
	{
		return false;
	}
	if (!Parts.MountPoint.Equals(GameMount, ESearchCase::IgnoreCase))
	{
		return SetError(OutError, FString::Printf(TEXT("The asset path \"%s\" is not under /Game/"), *AssetPath));
	}
	std::vector<std::string> Folders;
	for (const FString& Folder : Parts.Folders)
	{
		Folders.push_back(Folder.GetStd());
	}
	fs::path Dir;
	if (!WalkFolders(AssetPath, Folders, Folders.size(), Dir, OutError))
	{
		return false;
	}
	// The file is named after the asset, not the object, so a class path such as "BP_A.BP_A_C"
	// looks for BP_A plus the extension.
	const fs::path File = FindChild(Dir, (Parts.AssetName + NormalExtension(Extension)).GetStd(), false);
	if (File.empty())
	{
		return SetError(OutError, FString::Printf(TEXT("No %s file for the asset path \"%s\""), *NormalExtension(Extension), *AssetPath));
	}
	// WalkFolders has vetted only the folder; the file may itself be a link to somewhere else.
	if (!IsInsideRoot(File, fs::path(FPaths::ProjectContentDir().GetStd())))
	{
		return SetError(OutError, FString::Printf(TEXT("Refused asset path \"%s\": its file lies outside the content folder"), *AssetPath));
	}
	OutFilename = FString(File.generic_string());
	return true;
}

bool FAssetPaths::ResolveFolder(const FString& FolderPath, FString& OutDirectory, FString* OutError)
{
	FString TypeName;
	FString Mount;
	std::vector<std::string> Pieces;
	if (!SplitPath(FolderPath, TypeName, Mount, Pieces, OutError))
	{
		return false;
	}
	if (!Mount.Equals(GameMount, ESearchCase::IgnoreCase))
	{
		return SetError(OutError, FString::Printf(TEXT("The folder path \"%s\" is not under /Game/"), *FolderPath));
	}
	fs::path Dir;
	if (!WalkFolders(FolderPath, Pieces, Pieces.size(), Dir, OutError))
	{
		return false;
	}
	OutDirectory = FString(Dir.generic_string());
	return true;
}

bool FAssetPaths::ListAssets(const FString& FolderPath, const FString& Extension, TArray<FAssetFileInfo>& OutAssets, bool bRecursive, FString* OutError)
{
	OutAssets.Reset();
	FString Directory;
	if (!ResolveFolder(FolderPath, Directory, OutError))
	{
		return false;
	}
	const fs::path Root(FPaths::ProjectContentDir().GetStd());
	std::error_code Error;
	const fs::path RealRoot = fs::canonical(Root, Error);
	const FString Ext = NormalExtension(Extension);
	std::vector<fs::path> Files;
	auto Consider = [&](const fs::directory_entry& Entry)
	{
		std::error_code StatusError;
		if (!Entry.is_regular_file(StatusError))
		{
			return;
		}
		const FString Name(Entry.path().filename().string());
		// An empty extension lets every regular file through.
		if (Ext.IsEmpty() || Name.EndsWith(Ext))
		{
			Files.push_back(Entry.path());
		}
	};
	if (bRecursive)
	{
		fs::recursive_directory_iterator It(fs::path(Directory.GetStd()), fs::directory_options::skip_permission_denied, Error);
		// An error ends the walk, and the files gathered up to then are still listed.
		for (const fs::recursive_directory_iterator End; !Error && It != End; It.increment(Error))
		{
			Consider(*It);
		}
	}
	else
	{
		fs::directory_iterator It(fs::path(Directory.GetStd()), fs::directory_options::skip_permission_denied, Error);
		for (const fs::directory_iterator End; !Error && It != End; It.increment(Error))
		{
			Consider(*It);
		}
	}
	for (const fs::path& File : Files)
	{
		if (!IsInsideRoot(File, Root))
		{
			continue;
		}
		std::error_code RelError;
		// The folder is resolved rather than the file, so a linked file keeps its own name in the
		// listing. RealRoot is canonical too, which lets the two be compared as text.
		const fs::path Relative = fs::canonical(File.parent_path(), RelError).lexically_relative(RealRoot);
		if (RelError)
		{
			continue;
		}
		FAssetFileInfo Info;
		const FString Stem(File.stem().string());
		Info.AssetName = FName(Stem);
		// A file directly in the content folder gives ".", which must not appear in the object
		// path. X/MI_Body.json becomes /Game/X/MI_Body.MI_Body.
		FString Folder = Relative.generic_string() == "." ? FString() : FString(Relative.generic_string());
		Info.ObjectPath = FString(GameMount) + TEXT("/") + (Folder.IsEmpty() ? FString() : Folder + TEXT("/")) + Stem + TEXT(".") + Stem;
		Info.Filename = FString(File.generic_string());
		OutAssets.Add(MoveTemp(Info));
	}
	OutAssets.Sort([](const FAssetFileInfo& A, const FAssetFileInfo& B)
	{
		const int32 Order = A.ObjectPath.Compare(B.ObjectPath, ESearchCase::IgnoreCase);
		// Files that share a stem but differ in extension get the same object path; the filename
		// then settles their order.
		return Order != 0 ? Order < 0 : A.Filename.Compare(B.Filename, ESearchCase::CaseSensitive) < 0;
	});
	return true;
}

FString FAssetPaths::ToObjectPath(const FString& PackagePath)
{
	// Only the last part is tested, so a dot in a folder name does not count. "/Game/X/A" becomes
	// "/Game/X/A.A", and a path that already names an object is returned as it is.
	const FString Name = FPaths::GetCleanFilename(PackagePath);
	if (Name.Contains(TEXT(".")))
	{
		return PackagePath;
	}
	return PackagePath + TEXT(".") + Name;
}
