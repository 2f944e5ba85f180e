/*
 * Keeps the project's folder roots and does path work on '/'-separated text. The setters turn a
 * folder into a full path with a trailing slash and store it under one mutex; the getters return
 * the stored root, or derive one from the project folder when it is empty. The text helpers build
 * on each other: normalizing slashes comes first, then joining to the working directory, then
 * collapsing dot pieces, and containment is a comparison of the results. Only the existence checks
 * and the working directory lookup ask the file system.
 */
#include "Engine/Config/Paths.h"

#include <filesystem>
#include <mutex>
#include <system_error>
#include <vector>

namespace
{
	// An empty string means that the root is not set, which is what the getters test and what
	// ResetRoots restores.
	struct FRoots
	{
		std::mutex Mutex;
		FString Project;
		FString Content;
		FString Config;
		FString Saved;
	};

	FRoots& Roots()
	{
		// A function-local static is built on first use, so the roots are ready even for callers
		// that run during static initialization.
		static FRoots Instance;
		return Instance;
	}

	FString WithTrailingSlash(FString Dir)
	{
		FPaths::NormalizeFilename(Dir);
		if (Dir.IsEmpty() || Dir[Dir.Len() - 1] != '/')
		{
			Dir.AppendChar('/');
		}
		return Dir;
	}

	FString WorkingDirectory()
	{
		std::error_code Error;
		const std::filesystem::path Current = std::filesystem::current_path(Error);
		// "./" stands in when the working directory cannot be read, so callers still get a usable
		// prefix.
		return Error ? FString("./") : WithTrailingSlash(FString(Current.generic_string()));
	}

	FString AsDirectory(const FString& Dir)
	{
		return WithTrailingSlash(FPaths::ConvertRelativePathToFull(Dir));
	}
}

FString FPaths::ProjectDir()
{
	FRoots& R = Roots();
	std::lock_guard<std::mutex> Lock(R.Mutex);
	// While no project root is set, the working directory is read again on each call, so the
	// result follows a later change of it. A root that was set is stored as a full path and stays
	// put.
	return R.Project.IsEmpty() ? WorkingDirectory() : R.Project;
}

FString FPaths::ProjectContentDir()
{
	{
		FRoots& R = Roots();
		std::lock_guard<std::mutex> Lock(R.Mutex);
		if (!R.Content.IsEmpty())
		{
			return R.Content;
		}
	}
	return ProjectDir() + TEXT("Content/");
}

FString FPaths::ProjectConfigDir()
{
	{
		FRoots& R = Roots();
		std::lock_guard<std::mutex> Lock(R.Mutex);
		if (!R.Config.IsEmpty())
		{
			return R.Config;
		}
	}
	return ProjectDir() + TEXT("Config/");
}

FString FPaths::ProjectSavedDir()
{
	{
		FRoots& R = Roots();
		std::lock_guard<std::mutex> Lock(R.Mutex);
		if (!R.Saved.IsEmpty())
		{
			return R.Saved;
		}
	}
	return ProjectDir() + TEXT("Saved/");
}

FString FPaths::ProjectLogDir()
{
	return ProjectSavedDir() + TEXT("Logs/");
}

FString FPaths::GeneratedConfigDir()
{
	return ProjectSavedDir() + TEXT("Config/");
}

void FPaths::SetProjectDir(const FString& Dir)
{
	// The path is resolved before locking, which keeps the file system query out of the locked
	// section.
	const FString Full = AsDirectory(Dir);
	FRoots& R = Roots();
	std::lock_guard<std::mutex> Lock(R.Mutex);
	R.Project = Full;
}

void FPaths::SetProjectContentDir(const FString& Dir)
{
	const FString Full = AsDirectory(Dir);
	FRoots& R = Roots();
	std::lock_guard<std::mutex> Lock(R.Mutex);
	R.Content = Full;
}

void FPaths::SetProjectConfigDir(const FString& Dir)
{
	const FString Full = AsDirectory(Dir);
	FRoots& R = Roots();
	std::lock_guard<std::mutex> Lock(R.Mutex);
	R.Config = Full;
}

void FPaths::SetProjectSavedDir(const FString& Dir)
{
	const FString Full = AsDirectory(Dir);
	FRoots& R = Roots();
	std::lock_guard<std::mutex> Lock(R.Mutex);
	R.Saved = Full;
}

void FPaths::ResetRoots()
{
	FRoots& R = Roots();
	std::lock_guard<std::mutex> Lock(R.Mutex);
	R.Project.Empty();
	R.Content.Empty();
	R.Config.Empty();
	R.Saved.Empty();
}

void FPaths::AppendPart(FString& Result, const FString& Part)
{
	if (Part.IsEmpty())
	{
		return;
	}
	if (Result.IsEmpty())
	{
		Result = Part;
		return;
	}
	const bool bEndsWithSlash = Result[Result.Len() - 1] == '/' || Result[Result.Len() - 1] == '\\';
	const bool bStartsWithSlash = Part[0] == '/' || Part[0] == '\\';
	if (bEndsWithSlash && bStartsWithSlash)
	{
		// Both sides bring a slash, so one is dropped: "a/" and "/b" give "a/b".
		Result += Part.RightChop(1);
	}
	else if (bEndsWithSlash || bStartsWithSlash)
	{
		Result += Part;
	}
	else
	{
		Result.AppendChar('/');
		Result += Part;
	}
}

FString FPaths::GetCleanFilename(const FString& Path)
{
	const std::string& S = Path.GetStd();
	const size_t Slash = S.find_last_of("/\\");
	return Slash == std::string::npos ? Path : FString(S.substr(Slash + 1));
}

FString FPaths::GetExtension(const FString& Path, bool bIncludeDot)
{
	const FString Clean = GetCleanFilename(Path);
	const size_t Dot = Clean.GetStd().find_last_of('.');
	if (Dot == std::string::npos)
	{
		return FString();
	}
	// The search runs on the clean name, so a dot in a folder name is not taken for an extension:
	// "v1.2/readme" has none.
	return FString(Clean.GetStd().substr(bIncludeDot ? Dot : Dot + 1));
}

FString FPaths::GetBaseFilename(const FString& Path, bool bRemovePath)
{
	const FString Working = bRemovePath ? GetCleanFilename(Path) : Path;
	const std::string& S = Working.GetStd();
	const size_t Dot = S.find_last_of('.');
	const size_t Slash = S.find_last_of("/\\");
	// A last dot that lies before the last slash belongs to a folder. In "v1.2/readme" the dot is
	// at 2 and the slash at 4, so the path is returned whole.
	if (Dot == std::string::npos || (Slash != std::string::npos && Dot < Slash))
	{
		return Working;
	}
	return FString(S.substr(0, Dot));
}

FString FPaths::GetPath(const FString& Path)
{
	const std::string& S = Path.GetStd();
	const size_t Slash = S.find_last_of("/\\");
	return Slash == std::string::npos ? FString() : FString(S.substr(0, Slash));
}

FString FPaths::ChangeExtension(const FString& Path, const FString& NewExtension)
{
	// The folder is kept and the old extension dropped, so "a/b.txt" with either "json" or ".json"
	// gives "a/b.json". An empty new extension leaves "a/b".
	FString Base = GetBaseFilename(Path, false);
	if (NewExtension.IsEmpty())
	{
		return Base;
	}
	if (NewExtension[0] != '.')
	{
		Base.AppendChar('.');
	}
	return Base + NewExtension;
}

bool FPaths::FileExists(const FString& Path)
{
	std::error_code Error;
	// The error_code overload reports failures as false instead of throwing; DirectoryExists
	// relies on the same.
	return std::filesystem::is_regular_file(std::filesystem::path(Path.GetStd()), Error);
}

bool FPaths::DirectoryExists(const FString& Path)
{
	std::error_code Error;
	return std::filesystem::is_directory(std::filesystem::path(Path.GetStd()), Error);
}

bool FPaths::IsRelative(const FString& Path)
{
	return Path.IsEmpty() || (Path[0] != '/' && Path[0] != '\\');
}

void FPaths::NormalizeFilename(FString& Path)
{
	for (char& C : Path.GetStd())
	{
		if (C == '\\')
		{
			C = '/';
		}
	}
}

void FPaths::NormalizeDirectoryName(FString& Path)
{
	NormalizeFilename(Path);
	// The length check keeps a lone "/" intact, so the root folder does not turn into an empty
	// path.
	while (Path.Len() > 1 && Path[Path.Len() - 1] == '/')
	{
		Path.GetStd().pop_back();
	}
}

// Splits the path at slashes and uses Parts as a stack: a name is pushed and ".." pops the last
// one. "/a/./b/../c/" leaves a and c, giving "/a/c/". On failure Path keeps its pieces and only
// its slashes have been normalized.
bool FPaths::CollapseRelativeDirectories(FString& Path)
{
	NormalizeFilename(Path);
	const std::string& S = Path.GetStd();
	const bool bAbsolute = !S.empty() && S[0] == '/';
	const bool bTrailing = S.size() > 1 && S.back() == '/';
	std::vector<std::string> Parts;
	size_t Start = 0;
	while (Start <= S.size())
	{
		size_t End = S.find('/', Start);
		if (End == std::string::npos)
		{
			End = S.size();
		}
		const std::string Part = S.substr(Start, End - Start);
		if (Part == "..")
		{
			if (Parts.empty())
			{
				// The path climbs above its start.
				return false;
			}
			Parts.pop_back();
		}
		else if (!Part.empty() && Part != ".")
		{
			Parts.push_back(Part);
		}
		Start = End + 1;
	}
	std::string Result = bAbsolute ? "/" : "";
	for (size_t Index = 0; Index < Parts.size(); ++Index)
	{
		if (Index > 0)
		{
			Result += '/';
		}
		Result += Parts[Index];
	}
	if (bTrailing && !Parts.empty())
	{
		Result += '/';
	}
	// S refers to the text inside Path, so Path is assigned only after the last read of S.
	Path = FString(std::move(Result));
	return true;
}

FString FPaths::ConvertRelativePathToFull(const FString& Path)
{
	FString Full = Path;
	NormalizeFilename(Full);
	if (IsRelative(Full))
	{
		Full = Combine(WorkingDirectory(), Full);
	}
	FString Collapsed = Full;
	// Collapsing works on a copy, so when ".." climbs too far the joined but uncollapsed path is
	// returned.
	return CollapseRelativeDirectories(Collapsed) ? Collapsed : Full;
}

bool FPaths::IsUnderDirectory(const FString& Path, const FString& Dir)
{
	FString FullPath = ConvertRelativePathToFull(Path);
	FString FullDir = ConvertRelativePathToFull(Dir);
	NormalizeDirectoryName(FullPath);
	NormalizeDirectoryName(FullDir);
	if (FullPath.Equals(FullDir, ESearchCase::CaseSensitive))
	{
		return true;
	}
	// The root needs its own case because adding a slash to "/" would give the prefix "//", which
	// an ordinary collapsed path does not start with.
	if (FullDir == TEXT("/"))
	{
		return !FullPath.IsEmpty() && FullPath[0] == '/';
	}
	// The added slash makes the match end at a folder boundary: "/data/ab" is not under "/data/a",
	// while "/data/a/b" is.
	return FullPath.StartsWith(FullDir + TEXT("/"), ESearchCase::CaseSensitive);
}
