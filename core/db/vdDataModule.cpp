/*
 * Wires the main connection's signals to the SQL log, so each statement, its row count and each
 * finished transaction step are written as they happen. The connection is created here but not
 * opened.
 */
#include "core/db/vdDataModule.h"

#include "core/text/LogFile.h"

TvdDataModule* vdDataModule = nullptr;

TvdDataModule::TvdDataModule(QObject* parent)
    : QObject(parent), m_conexao(std::make_unique<TvdConnection>(QStringLiteral("ADOConnection"))) {
    TvdConnection* c = m_conexao.get();
    connect(c, &TvdConnection::WillExecute, this, [](const QString& sql) { GravaLogSQL(sql); });
    connect(c, &TvdConnection::ExecuteComplete, this, [](int linhas) { GravaTempoSQL(linhas); });
    connect(c, &TvdConnection::BeginTransComplete, this,
            [] { GravaLogSQL(QStringLiteral("Begin Transaction Data Module Complete - ADOConnection")); });
    connect(c, &TvdConnection::CommitTransComplete, this,
            [] { GravaLogSQL(QStringLiteral("Commit Transaction Data Module Complete - ADOConnection")); });
    connect(c, &TvdConnection::RollbackTransComplete, this,
            [] { GravaLogSQL(QStringLiteral("Rollback Transaction Data Module Complete  - ADOConnection")); });
    // The first module built becomes the global one; a later one leaves the pointer alone, and its
    // destructor does too.
    if (!vdDataModule) vdDataModule = this;
}

TvdDataModule::~TvdDataModule() {
    if (vdDataModule == this) vdDataModule = nullptr;
}
