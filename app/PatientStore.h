// The patient store on disk: one folder per patient under the database
// folder ("00000001" upward) with its profile, photo, avatar cache, records
// (named by their 14-digit time stamp), side files and notes. The static
// operations make patients, store imported records, build avatars, count and
// delete; the member operations build the left pane's patient list, a
// patient's examination list and the history list.
#pragma once

#include "app/ExaminationItem.h"
#include "app/FolderListing.h"
#include "app/LeftListRows.h"
#include "app/LeftWndItem.h"
#include "platform/datetime/OleDateTime.h"
#include "platform/gfx/Image.h"
#include "platform/win/WinDefs.h"

#include <QString>
#include <memory>
#include <vector>

class CPatientStore {
public:
    CPatientStore() = default;
    explicit CPatientStore(const QString& /*folder*/) {}

    // The record kinds this edition lists and counts, in order; the first is
    // the kind of imported records.
    static const std::vector<int>& RecordKinds();

    // Makes the first free numbered folder under parentFolder (the database
    // folder when empty) with a profile of Name, BDate, Gender and
    // ShowInTamber. Empty when the folder or its profile could not be made.
    static QString CreatePatient(const QString& name, const QString& birthDate, const QString& gender,
                                 const QString& parentFolder);
    // Stores the source file's bytes as a record of the first record kind
    // named by the time stamp of `when`, and the note beside it when it is
    // not empty.
    static BOOL SaveRecord(const QString& sourcePath, const COleDateTime& when, const QString& patientFolder,
                           const QString& note);
    // The 30-pixel avatar of a photo (cached as "Avatar30.png" beside it), or
    // the default picture for a woman or a man.
    static std::unique_ptr<Gdiplus::Image> LoadAvatar(const QString& photoPath, BOOL female);
    // Record files of the listed kinds in the folder.
    static int CountRecords(const QString& folder);
    // The same over a listing of the folder made before.
    static int CountRecords(const std::vector<FolderEntry>& listing);
    // Deletes a folder with everything in it.
    static BOOL DeleteFolder(const QString& path);
    // The photo file of a profile's Photo value: only a bare file name inside
    // the patient's folder; anything else (a path, "..", a drive) is no photo.
    static QString PhotoPath(const QString& patientFolder, const QString& photoValue);

    // One row per patient folder with a profile; the caller sorts the rows.
    void FillPatientList(CLeftListRows* list) const;
    // Empties the list, then fills it with the folder's records, newest first.
    void LoadExaminations(CExaminationList* list, const QString& folder) const;
    // Empties the list, then fills it from the history index with the records
    // of the last `days` days, newest first.
    void LoadHistory(CHistoryList* list, int days) const;
    // Sorted insert, newest first; equal dates keep their order of insertion.
    static CExaminationList::iterator InsertByDate(CExaminationList* list,
                                                   std::unique_ptr<CExaminationItem> item);
    // Sorted insert unless an item of the same time (within half a second) is
    // listed; FALSE then, and *item stays with the caller.
    static BOOL InsertByDateUnique(CHistoryList* list, std::unique_ptr<CLeftWndItem>* item);
    // The score badge of a history row for a record's total score: 417 (red)
    // up to 33, 418 (yellow) up to 66, 419 (green) above; 0, no badge, for a
    // negative score.
    static UINT BadgeForScore(double totalScore);
    // Deletes the items of every row but kind 2 ones, then every row.
    BOOL FreeListItems(CLeftListRows* list) const;
};
