#pragma once

// What a new frame needs to make its views: the view class and the
// document they show.

struct CRuntimeClass;
class CDocument;
class CMultiDocTemplate;

struct CCreateContext {
    const CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CMultiDocTemplate* m_pNewDocTemplate = nullptr;
};
