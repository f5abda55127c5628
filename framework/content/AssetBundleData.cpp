/*
 * Works out a bundle's file name from its URL when first asked.
 */
#include "framework/content/AssetBundleData.h"

#include "framework/content/UrlUtilities.h"

const std::string& AssetBundleData::FileName() const {
    if (!fileName_) fileName_ = UrlUtilities::GetFileNameByUrl(Url);
    return *fileName_;
}
