#pragma once
// Owns the program's database connections for the whole run and the list of
// work tables; feeds the SQL logs from the main connection's events.
#include "core/db/FimLinhasTabTemp.h"
#include "core/db/vdConnection.h"

#include <QObject>
#include <QString>
#include <memory>
#include <vector>

// One row of the work-table list (a table registered by a builder and created on first use).
struct TTabelaTempRegistro {
    int codigo = 0;
    QString nmtabela;
    QString nmindices;
    QString nmsequences;
    QString nmcolunas;
    QString sqlindices;
    bool flcriada = false;
    bool flexiste = false;  // the shared table was found in the database as declared
    QString nmlogico;  // the name the builders declared it by (catches truncated names that collide)
    TFimLinhasTabTemp fimLinhas = TFimLinhasTabTemp::Conexao;
};

class TvdDataModule : public QObject {
    Q_OBJECT
public:
    explicit TvdDataModule(QObject* parent = nullptr);
    ~TvdDataModule() override;

    TvdConnection& ADOConnection() { return *m_conexao; }
    std::vector<TTabelaTempRegistro>& cdsListaTabelasTemp() { return m_tabelasTemp; }

private:
    std::unique_ptr<TvdConnection> m_conexao;
    std::vector<TTabelaTempRegistro> m_tabelasTemp;
};

// The one data module of the program (null until the start-up creates it).
extern TvdDataModule* vdDataModule;
