/*
 * Adapts the two-list picker to rations. The constructor sets the captions and grid columns,
 * ConfiguraTabelas names the source table, the work table and their code and name columns, and
 * CarregaDisponiveis fills the offered list. EnviaTodos goes through the offered rows and inserts
 * into the selection described by those same names.
 */
#include "feedmill/forms/TffabSelecionaRacao.h"

#include "core/db/TabelasTemp.h"
#include "core/text/Traduz.h"
#include "data/feedmill/fabSQLFirebird.h"
#include "ui/controls/TvdDBGrid.h"

#include <QLabel>

TffabSelecionaRacao::TffabSelecionaRacao(QWidget* parent, TvdConnection* conexao) : TfvdFormSeleciona(parent, conexao) {
    setObjectName(QStringLiteral("ffabSelecionaRacao"));
    setWindowTitle(Traduz(QStringLiteral("Selecionar Rações")));
    pnEntradaTitulo->setText(Traduz(QStringLiteral("Rações disponíveis")));
    pnSelecionadas->setText(Traduz(QStringLiteral("Rações selecionadas")));
    Grid1->AddColumn(QStringLiteral("nmRacao"), Traduz(QStringLiteral("Ração")), 220);
    Grid1->AddColumn(QStringLiteral("Selecionada"), QStringLiteral(">"), 24);
}

void TffabSelecionaRacao::ConfiguraTabelas() {
    // The base configuration runs first so that the names set below have the last word.
    TfvdFormSeleciona::ConfiguraTabelas();
    SetTabelaOrigem(QStringLiteral("efabRacao"));
    SetTabelaSelecao(RetornaTabelaTemp(QStringLiteral("RacaoSelecionada")));
    SetCampoCodigo(QStringLiteral("cdRacao"));
    SetCampoDescricao(QStringLiteral("nmRacao"));
    SetCampoCodigoSelecao(QStringLiteral("cdRacao"));
    SetCampoDescricaoSelecao(QStringLiteral("nmRacao"));
}

void TffabSelecionaRacao::CarregaDisponiveis(TvdQuery& query) { fabSQLFirebird.SelecionaRacoesProduzidas(query); }

// Rations already chosen are skipped, so sending all twice adds no duplicates, and an empty list
// inserts nothing. Each inserted row gets the same provisional position, so the final order is not
// settled in this loop.
void TffabSelecionaRacao::EnviaTodos() {
    for (int i = 0; i < Query.RecordCount(); ++i) {
        Query.MoveTo(i);
        // the farm's own choice decides: another farm's rows also mark the list
        const qint64 codigo = Query.FieldByName(QStringLiteral("cdRacao")).AsInteger();
        if (GrupoSelecao::Selecionado(qyAux, Tabelas(), codigo)) continue;
        GrupoSelecao::InsereSelecionado(qyAux, Tabelas(), codigo, Query.FieldByName(QStringLiteral("nmRacao")).AsString().trimmed(),
                                        GrupoSelecao::kOrdemProvisoria);
    }
}
