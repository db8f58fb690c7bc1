/*
 * Builds the station list window around a table that cannot be edited and starts without rows.
 * View and manager point at each other, and either may go first: the view's destructor removes it
 * from the manager, and the manager's destructor clears the view's pointer.
 */
#include "workbench/StudentStationDoc.h"

#include "workbench/StudentStationManager.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CStudentStationDoc, CDocument)
IMPLEMENT_DYNCREATE(CStudentStationFrame, CMDIChildWnd)
IMPLEMENT_DYNCREATE(CStudentStationView, CView)

CStudentStationView::CStudentStationView() : m_stations(new QTableWidget(0, 2, this))
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("当前学生站列表"), this));
    m_stations->setHorizontalHeaderLabels({QStringLiteral("学生站"), QStringLiteral("状态")});
    m_stations->horizontalHeader()->setStretchLastSection(true);
    m_stations->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(m_stations);
    auto* lockButton = new QPushButton(QStringLiteral("禁止学生站加入或退出实验"), this);
    // Hidden explicitly, a child widget stays hidden when its parent is shown.
    lockButton->hide();
    layout->addWidget(lockButton);
}

CStudentStationView::~CStudentStationView()
{
    if (m_manager)
        m_manager->RemoveView(this);
}
