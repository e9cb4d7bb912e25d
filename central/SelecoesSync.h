#pragma once
// The statements of the synchronisation export, one per table of the catalogue: the columns
// from a probe of the table, the entity join, the window filter, and in the differential mode
// the change-log join, the deleted rows and the order by log number. Text only: the exporter
// probes and opens them.
#include "central/CatalogoExportacao.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class TvdConnection;

namespace SelecoesSync {

// One column as the probe of a table reports it.
struct TColunaSonda {
    QString nome;
    bool flutuante = false;  // float columns are read multiplied by 1.0
};

struct TContexto {
    int cdEmpresa = 0;
    QDate inicio;             // the window start; invalid: none (every dated row)
    bool diferencial = false;
    int ultimoLog = -1;       // the change-log position after which rows are sent
};

// The probe: the table's columns, no rows.
QString SondaTabela(const QString& tabela);
// The probe run: the table's columns as the database reports them; none (logged) when the
// table cannot be read. Both central exporters take their column lists from it.
QList<TColunaSonda> Sonda(TvdConnection& conexao, const QString& tabela, const QString& operacao);
// The probed columns under the alias, a float one as "(a.x * 1.0) AS x"; "a.*" for none.
QStringList ListaColunas(const QList<TColunaSonda>& colunas, const QString& alias);
// The window start as an SQL date (an invalid start counts as 31/12/1899).
QString LiteralInicio(const QDate& inicio);
// The date window on a column of the alias: the column or dtRegistro from the start on (an
// invalid start counts as 31/12/1899: every row that has a date).
QString FiltroJanela(const QString& alias, const QString& coluna, const QDate& inicio);
// The occurrence adjustments on a column list of alias a: the type 7 sent as 3, the cause 13
// of a type 2 sent as 1, and CDRELACAOAJUSTADA (the related mating, else the related loss) added.
void AjustaColunasOcorrencia(QStringList& colunas);
// The table whose columns the selection of the code takes from a probe; empty when its
// columns are fixed.
QString TabelaSondada(const CatalogoExportacao::TTabela& tabela);
// The whole statement of a table. An empty probe reads every column of the table (and then
// the differential mode cannot give its deleted rows).
QString Selecao(const CatalogoExportacao::TTabela& tabela, const QList<TColunaSonda>& colunas, const TContexto& contexto);
// The log entries after the position, all farms together.
QString ContaLogApos(int ultimoLog);

}  // namespace SelecoesSync
