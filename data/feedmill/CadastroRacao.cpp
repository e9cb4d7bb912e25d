/*
 * Reads and writes a ration across its shared row and its row at the current farm, building the
 * SQL from ready-made literals. Name and group live in efabRacao and hold for all farms, while
 * entry kind, situation, composition, production and phases live in efabTipoRacao under ration and
 * farm. When saving an alteration, ask ComposicaoAManter before AlteraRacao, because it reads the
 * entry kind and composition that the update overwrites. Exclusion depends on the movement
 * entries: opening entries of type 'S' do not count, so a ration that has nothing else can be
 * deleted.
 */
#include "data/feedmill/CadastroRacao.h"

#include "core/sql/LiteralSQL.h"
#include "core/text/Mensagem.h"
#include "data/feedmill/fabSQLComum.h"
#include "data/feedmill/fabSQLFirebird.h"

using namespace fabSQL;

namespace {
QString empresa() { return codigo(empresaAtual()); }
QString sn(bool v) { return v ? QStringLiteral("'S'") : QStringLiteral("'N'"); }
// Ration and farm together pick one efabTipoRacao row; the ration alone would reach the rows of
// all farms.
TCamposSQL chaveGranja(const QString& cdRacao) {
    return {{QStringLiteral("cdRacao"), codigo(cdRacao)}, {QStringLiteral("cdEmpresa"), empresa()}};
}
// These helpers return literals with their quotes, ready to go into a statement as they are.
QString situacao(bool desativado) { return desativado ? QStringLiteral("'I'") : QStringLiteral("'A'"); }
QString entrada(bool produzida) { return produzida ? QStringLiteral("'P'") : QStringLiteral("'C'"); }
}  // namespace

// The position here is the index into TFasesRacao::fases for both reading and writing, so a change
// of order would shift the flags.
const std::array<const char*, 6>& ColunasFasesRacao() {
    static const std::array<const char*, 6> c{"flReproducao", "flMaternidade", "flPreCreche", "flCreche", "flRecria", "flTerminacao"};
    return c;
}

TFasesRacao LeFasesRacao(TvdQuery& query, const QString& cdRacao) {
    QStringList colunas;
    for (const char* c : ColunasFasesRacao()) colunas << QLatin1String(c);
    // The maternity kind is selected after the six phases and is therefore field 6 below.
    abre(query, {QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", ")) + QStringLiteral(", flMaternidadeTipoRacao FROM efabTipoRacao"),
                 QStringLiteral("WHERE cdRacao = ") + codigo(cdRacao) + QStringLiteral(" AND cdEmpresa = ") + empresa()});
    TFasesRacao f;
    if (!query.IsEmpty()) {
        for (int i = 0; i < 6; ++i) f.fases[size_t(i)] = query.Fields(i).AsString().trimmed() == QLatin1String("S");
        const QString m = query.Fields(6).AsString().trimmed();
        // Any other content leaves the QChar null, which GravaFasesRacao writes back as NULL.
        if (m == QLatin1String("M") || m == QLatin1String("L")) f.tipoMaternidade = m.at(0);
    }
    query.Close();
    return f;
}

TRacaoGranja LeRacaoGranja(TvdQuery& query, const QString& cdRacao) {
    abre(query, {QStringLiteral("SELECT ProducaoSemanal, flSituacao, flTipoEntrada, cdComposicaoRacaoAtual FROM efabTipoRacao"),
                 QStringLiteral("WHERE cdRacao = ") + codigo(cdRacao) + QStringLiteral(" AND cdEmpresa = ") + empresa()});
    TRacaoGranja g;
    if (!query.IsEmpty()) {
        g.existe = true;
        g.producaoSemanal = query.Fields(0).AsFloat();
        // The two flags lean opposite ways: anything but 'I' reads as active, while only 'P' reads
        // as produced.
        g.ativa = query.Fields(1).AsString().trimmed() != QLatin1String("I");
        g.produzida = query.Fields(2).AsString().trimmed() == QLatin1String("P");
        if (!query.Fields(3).IsNull()) g.cdComposicaoAtual = query.Fields(3).AsString().trimmed();
    }
    query.Close();
    return g;
}

void InsereRacao(TvdQuery& query, const QString& cdRacao, const TRacao& r) {
    const QString cd = codigo(cdRacao);
    // The shared row goes in first because the rows that follow refer to its code.
    fabSQLFirebird.SQLInsert(query, QStringLiteral("efabRacao"),
                             {{QStringLiteral("cdRacao"), cd},
                              {QStringLiteral("nmRacao"), TextoOuNuloSQL(r.nmRacao.trimmed())},
                              {QStringLiteral("cdGrupoRacao"), codigoOuNulo(r.cdGrupoRacao)}});
    // A new ration starts active whatever r.desativado says, and no current composition is set
    // here.
    fabSQLFirebird.SQLInsert(query, QStringLiteral("efabTipoRacao"),
                             {{QStringLiteral("cdRacao"), cd},
                              {QStringLiteral("cdEmpresa"), empresa()},
                              {QStringLiteral("flTipoEntrada"), entrada(r.produzida)},
                              {QStringLiteral("flSituacao"), situacao(false)},
                              {QStringLiteral("ProducaoSemanal"), NumeroSQL(r.producaoSemanal, 5)}});
    // The next key is the greatest one plus 1, so 41 on record gives 42.
    const QString lanc = QString::number(
        fabSQLFirebird.GetMaxField(query, QStringLiteral("efabLancamentoRacao"), QStringLiteral("cdLancamentoRacao")) + 1);
    // The opening entry has quantity 0, the minimum date and type 'S'. UltimoMovimentoProduto
    // skips that type, so a ration just inserted still counts as having no movement.
    fabSQLFirebird.SQLInsert(query, QStringLiteral("efabLancamentoRacao"),
                             {{QStringLiteral("cdLancamentoRacao"), lanc},
                              {QStringLiteral("cdEmpresa"), empresa()},
                              {QStringLiteral("cdRacao"), cd},
                              {QStringLiteral("dtLancamento"), fabSQLFirebird.GetSQLDataMinima()},
                              {QStringLiteral("flTipoLancamento"), QStringLiteral("'S'")},
                              {QStringLiteral("qtRacao"), QStringLiteral("0")}});
    fabSQLFirebird.InsereProdutoOutrasEmpresas(query, cdRacao, TfabSQLFirebird::Racao);
}

QString ComposicaoAManter(TvdQuery& query, const QString& cdRacao, bool produzida) {
    if (!produzida) return {};
    const TRacaoGranja g = LeRacaoGranja(query, cdRacao);
    // The current composition is kept only if the stored row is already of the produced kind; a
    // bought ration turning into a produced one falls through to the search below.
    if (g.produzida && !g.cdComposicaoAtual.isEmpty()) return g.cdComposicaoAtual;
    // The greatest composition code of this ration at this farm is taken as the latest: with 12
    // and 30 on record the answer is "30".
    const qint64 ultima = fabSQLFirebird.GetMaxFieldWhere(query, QStringLiteral("efabComposicaoRacao"), QStringLiteral("cdComposicaoRacao"),
                                                          {QStringLiteral("cdRacao"), QStringLiteral("cdEmpresa")},
                                                          {codigo(cdRacao), empresa()});
    return ultima > 0 ? QString::number(ultima) : QString();
}

void AlteraRacao(TvdQuery& query, const QString& cdRacao, const TRacao& r, const QString& cdComposicao) {
    // Keyed by the ration alone, so a new name or group shows at all farms; the second update
    // stays at the current one.
    fabSQLFirebird.SQLUpdate(query, QStringLiteral("efabRacao"),
                             {{QStringLiteral("nmRacao"), TextoOuNuloSQL(r.nmRacao.trimmed())},
                              {QStringLiteral("cdGrupoRacao"), codigoOuNulo(r.cdGrupoRacao)}},
                             {{QStringLiteral("cdRacao"), codigo(cdRacao)}});
    // A bought ration gets a NULL composition even if the caller passes one, which is why
    // ComposicaoAManter has to search when it becomes produced again.
    fabSQLFirebird.SQLUpdate(query, QStringLiteral("efabTipoRacao"),
                             {{QStringLiteral("flTipoEntrada"), entrada(r.produzida)},
                              {QStringLiteral("flSituacao"), situacao(r.desativado)},
                              {QStringLiteral("cdComposicaoRacaoAtual"), codigoOuNulo(r.produzida ? cdComposicao : QString())},
                              {QStringLiteral("ProducaoSemanal"), NumeroSQL(r.producaoSemanal, 5)}},
                             chaveGranja(cdRacao));
}

void GravaFasesRacao(TvdQuery& query, const QString& cdRacao, const TFasesRacao& f, bool todasAsGranjas) {
    QStringList sets;
    for (size_t i = 0; i < f.fases.size(); ++i) sets << QLatin1String(ColunasFasesRacao()[i]) + QStringLiteral(" = ") + sn(f.fases[i]);
    sets << QStringLiteral("flMaternidadeTipoRacao = ") +
                (f.tipoMaternidade.isNull() ? QStringLiteral("NULL") : TextoSQL(QString(f.tipoMaternidade)));
    // Without the farm condition the same phases overwrite those of every farm that has a row for
    // the ration.
    const QString onde = QStringLiteral("WHERE cdRacao = ") + codigo(cdRacao) +
                         (todasAsGranjas ? QString() : QStringLiteral(" AND cdEmpresa = ") + empresa());
    executa(query, {QStringLiteral("UPDATE efabTipoRacao SET ") + sets.join(QStringLiteral(", ")), onde});
}

TResultadoExclusao ExcluiRacao(TvdQuery& query, const QString& cdRacao,
                               const std::function<bool(const TUltimoMovimento&)>& perguntaInativa) {
    // The movement may be at any farm, but the situation tested next is that of the current farm.
    const TUltimoMovimento m = UltimoMovimentoProduto(query, TfabSQLFirebird::Racao, cdRacao);
    if (m.existe()) {
        if (!LeRacaoGranja(query, cdRacao).ativa) {
            MensagemErro(MensagensCadastroFabrica::ExisteMovimento);
            return TResultadoExclusao::Recusado;
        }
        // A missing callback counts as a No: nothing is written and the ration stays as it was.
        if (!perguntaInativa || !perguntaInativa(m)) return TResultadoExclusao::Mantido;
        fabSQLFirebird.SQLUpdate(query, QStringLiteral("efabTipoRacao"), {{QStringLiteral("flSituacao"), QStringLiteral("'I'")}},
                                 chaveGranja(cdRacao));
        return TResultadoExclusao::Inativado;
    }
    const QString w = QStringLiteral(" WHERE cdRacao = ") + codigo(cdRacao);
    // No other type of entry can be left at this point, since any would have been found as a
    // movement above.
    executa(query, {QStringLiteral("DELETE FROM efabLancamentoRacao") + w + QStringLiteral(" AND flTipoLancamento = 'S'")});
    executa(query, {QStringLiteral("DELETE FROM efabTipoRacao") + w});
    executa(query, {QStringLiteral("DELETE FROM efabPendenciaRacao") + w});
    executa(query, {QStringLiteral("DELETE FROM efabSaldoRacao") + w});
    // the ration's own formulas: their keys would keep the ration otherwise
    executa(query, {QStringLiteral("DELETE FROM efabFormulaRacao WHERE cdComposicaoRacao IN (SELECT cdComposicaoRacao FROM "
                                   "efabComposicaoRacao") + w + QStringLiteral(")")});
    // The compositions go after their formulas, because the subselect above finds the formulas
    // through them. The ration's own row goes last.
    executa(query, {QStringLiteral("DELETE FROM efabComposicaoRacao") + w});
    executa(query, {QStringLiteral("DELETE FROM efabRacao") + w});
    return TResultadoExclusao::Excluido;
}
