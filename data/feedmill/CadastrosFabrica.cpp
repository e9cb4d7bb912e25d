/*
 * Holds the SQL behind the feed mill's registrations: nucleus productions, ingredients, nuclei and
 * quality items, with the checks made before an exclusion and the lookups for production. A
 * product has one shared row plus one row per farm, and the farm-level statements are narrowed to
 * the current farm through empresa(). Inserting an ingredient or nucleus also writes an opening
 * entry of type 'S', which the movement search ignores and the exclusion removes. The functions
 * share the caller's query object, so those that read close it before returning. They start no
 * transaction here, so a caller that needs several writes to stand or fall together has to provide
 * one.
 */
#include "data/feedmill/CadastrosFabrica.h"

#include "core/sql/LiteralSQL.h"
#include "core/text/Mensagem.h"
#include "data/feedmill/ConfiguracaoFabrica.h"
#include "data/feedmill/FabricaRacao.h"
#include "data/feedmill/fabSQLComum.h"
#include "data/feedmill/fabSQLFirebird.h"

using namespace fabSQL;

namespace {
QString empresa() { return codigo(empresaAtual()); }
QString hoje() { return fabSQLFirebird.getFormatedDate(QDate::currentDate()); }
// With 41 as the greatest key the result is "42". The number is not reserved, so it has to be used
// in an insert before the next one is asked for.
QString proximaChave(TvdQuery& q, const QString& tabela, const QString& campo) {
    return QString::number(fabSQLFirebird.GetMaxField(q, tabela, campo) + 1);
}
// The query is closed before returning, so the caller can use the same object for its next
// statement.
bool temLinha(TvdQuery& q, const QStringList& sql) {
    abre(q, sql);
    const bool tem = !q.IsEmpty();
    q.Close();
    return tem;
}
// Inactive needs both the alteration mode and the mark. An insert with desativado set is still
// stored as 'A'.
QString situacao(QChar operacao, bool desativado) {
    return operacao == QLatin1Char('A') && desativado ? QStringLiteral("'I'") : QStringLiteral("'A'");
}
// The word is spliced into table and column names: "Racao" gives efabTipoRacao,
// efabComposicaoRacao and cdComposicaoRacaoAtual. It must therefore be a fixed word from the code,
// never typed text.
QString composicaoAtual(TvdQuery& q, const QString& palavra, const QString& cdProduto, double* peso) {
    abre(q, {QStringLiteral("SELECT T.cdComposicao") + palavra + QStringLiteral("Atual AS cdComposicao, C.qtPesoTotal"),
             QStringLiteral("FROM efabTipo") + palavra + QStringLiteral(" T"),
             QStringLiteral("LEFT JOIN efabComposicao") + palavra + QStringLiteral(" C ON C.cdComposicao") + palavra +
                 QStringLiteral(" = T.cdComposicao") + palavra + QStringLiteral("Atual"),
             QStringLiteral("WHERE T.cd") + palavra + QStringLiteral(" = ") + codigo(cdProduto) + QStringLiteral(" AND T.cdEmpresa = ") +
                 empresa()});
    QString cd;
    // Without a row at this farm, or with no current composition, the result is empty and peso is
    // left untouched, so callers should set it beforehand.
    if (!q.IsEmpty() && !q.FieldByName(QStringLiteral("cdComposicao")).IsNull()) {
        cd = q.FieldByName(QStringLiteral("cdComposicao")).AsString();
        if (peso) *peso = q.FieldByName(QStringLiteral("qtPesoTotal")).AsFloat();
    }
    q.Close();
    return cd;
}
}  // namespace

// ---- productions -------------------------------------------------------------------------------

QString ComposicaoAtualNucleo(TvdQuery& query, const QString& cdNucleo, double* pesoTotal) {
    return composicaoAtual(query, QStringLiteral("Nucleo"), cdNucleo, pesoTotal);
}

QString ComposicaoAtualRacao(TvdQuery& query, const QString& cdRacao, double* pesoTotal) {
    return composicaoAtual(query, QStringLiteral("Racao"), cdRacao, pesoTotal);
}

void GravaProducaoNucleo(TvdQuery& query, QChar operacao, const QString& cdProducao, const QString& cdNucleo, const QDate& data,
                         double quantidade) {
    double peso = 0;
    // The composition is the one current at the moment of saving. Altering an old production
    // therefore moves it to today's composition rather than keeping the one it was made with.
    const QString composicao = ComposicaoAtualNucleo(query, cdNucleo, &peso);
    const QString cd = codigo(cdProducao);
    // This list serves the update alone; the insert spells out its own values. A field added to
    // one has to be added to the other.
    const QString valores = QStringLiteral("cdNucleo = ") + codigo(cdNucleo) + QStringLiteral(", cdComposicaoNucleo = ") +
                            codigoOuNulo(composicao) + QStringLiteral(", dtRegistro = ") + hoje() + QStringLiteral(", dtLancamento = ") +
                            fabSQLFirebird.getFormatedDate(data) + QStringLiteral(", flTipoLancamento = 'P', qtNucleo = ") +
                            NumeroSQL(quantidade, 5);
    if (operacao == QLatin1Char('I')) {
        executa(query, {QStringLiteral("INSERT INTO efabLancamentoNucleo (cdLancamentoNucleo, cdEmpresa, cdNucleo, cdComposicaoNucleo,"),
                        QStringLiteral(" dtRegistro, dtLancamento, flTipoLancamento, qtNucleo) VALUES (") + cd + QStringLiteral(", ") +
                            empresa() + QStringLiteral(", ") + codigo(cdNucleo) + QStringLiteral(", ") + codigoOuNulo(composicao) +
                            QStringLiteral(", ") + hoje() + QStringLiteral(", ") + fabSQLFirebird.getFormatedDate(data) +
                            QStringLiteral(", 'P', ") + NumeroSQL(quantidade, 5) + QStringLiteral(")")});
    } else {
        // The ingredient entries of the earlier save go first, because the deduction is made
        // afresh at the end and the old ones would otherwise count as well. Any operation other
        // than 'I' takes this branch.
        executa(query, {QStringLiteral("DELETE FROM efabLancamentoIngrediente WHERE cdLancamentoNucleo = ") + cd});
        executa(query, {QStringLiteral("UPDATE efabLancamentoNucleo SET ") + valores, QStringLiteral("WHERE cdLancamentoNucleo = ") + cd});
    }
    // The weight stays 0 when no composition was found, so both cases end here. The production row
    // has already been written by then, so the caller must roll back when this throws.
    if (composicao.isEmpty() || peso <= 0) throw EvdErro(MensagemComposicaoSemPeso);
    fabSQLFirebird.DeduzFormulaNucleo(query, cdProducao, data, composicao, QLatin1Char('N'), quantidade, peso);
}

void ExcluiProducaoRacao(TvdQuery& query, const QString& cdProducao) {
    const QString cd = codigo(cdProducao);
    // Ingredient and nucleus entries tied to this production are removed before the production
    // itself, which they refer to by its code.
    executa(query, {QStringLiteral("DELETE FROM efabLancamentoIngrediente WHERE cdLancamentoRacao = ") + cd});
    executa(query, {QStringLiteral("DELETE FROM efabLancamentoNucleo WHERE cdLancamentoRacao = ") + cd});
    executa(query, {QStringLiteral("DELETE FROM efabLancamentoRacao WHERE cdLancamentoRacao = ") + cd});
}

void ExcluiProducaoNucleo(TvdQuery& query, const QString& cdProducao) {
    const QString cd = codigo(cdProducao);
    // Same order for a nucleus: first the ingredient entries made for it, then its own entry.
    executa(query, {QStringLiteral("DELETE FROM efabLancamentoIngrediente WHERE cdLancamentoNucleo = ") + cd});
    executa(query, {QStringLiteral("DELETE FROM efabLancamentoNucleo WHERE cdLancamentoNucleo = ") + cd});
}

// ---- the last movement -------------------------------------------------------------------------

TUltimoMovimento UltimoMovimentoProduto(TvdQuery& query, int tipo, const QString& cdProduto) {
    // The product type becomes the word that completes the table and column names, so one
    // statement serves rations, nuclei and ingredients.
    const QString p = TfabSQLFirebird::PalavraProduto(tipo);
    // Entries of all farms are searched. COALESCE matters for an entry without a type: NULL <> 'S'
    // is not true in SQL, so the row would drop out, whereas '' <> 'S' keeps it as a movement. Two
    // entries on the same day are settled by the greater code.
    abre(query, {QStringLiteral("SELECT FIRST 1 L.dtLancamento, E.nmEmpresa FROM efabLancamento") + p + QStringLiteral(" L"),
                 QStringLiteral("LEFT JOIN ") + ExigeIdentificadorSQL(fabTabelaEmpresa) + QStringLiteral(" E ON E.cdEmpresa = L.cdEmpresa"),
                 QStringLiteral("WHERE L.cd") + p + QStringLiteral(" = ") + codigo(cdProduto) +
                     QStringLiteral(" AND COALESCE(L.flTipoLancamento, '') <> 'S'"),
                 QStringLiteral("ORDER BY L.dtLancamento DESC, L.cdLancamento") + p + QStringLiteral(" DESC")});
    TUltimoMovimento m;
    if (!query.IsEmpty()) {
        m.data = query.Fields(0).AsDateTime().date();
        // A movement without a usable date still has to be reported, so it gets a fixed valid one.
        if (!m.data.isValid()) m.data = QDate(1899, 12, 30);
        m.nmEmpresa = query.Fields(1).AsString();
    }
    query.Close();
    return m;
}

// ---- ingredients -------------------------------------------------------------------------------

bool IngredienteEmUsoAtivo(TvdQuery& query, const QString& cdIngrediente) {
    const QString c = codigo(cdIngrediente);
    // rdb$database is Firebird's one-row system table, so the statement returns a row exactly when
    // one of the two EXISTS holds. A formula counts only if it belongs to the current composition
    // of an active nucleus or ration at this farm; older compositions do not.
    return temLinha(query, {QStringLiteral("SELECT FIRST 1 1 FROM rdb$database WHERE"),
                            QStringLiteral(" EXISTS (SELECT 1 FROM efabFormulaNucleo F INNER JOIN efabTipoNucleo T"),
                            QStringLiteral("   ON T.cdComposicaoNucleoAtual = F.cdComposicaoNucleo"),
                            QStringLiteral("   WHERE F.cdIngrediente = ") + c + QStringLiteral(" AND T.cdEmpresa = ") + empresa() +
                                QStringLiteral(" AND T.flSituacao = 'A')"),
                            QStringLiteral(" OR EXISTS (SELECT 1 FROM efabFormulaRacao F INNER JOIN efabTipoRacao T"),
                            QStringLiteral("   ON T.cdComposicaoRacaoAtual = F.cdComposicaoRacao"),
                            QStringLiteral("   WHERE F.cdIngrediente = ") + c + QStringLiteral(" AND T.cdEmpresa = ") + empresa() +
                                QStringLiteral(" AND T.flSituacao = 'A')")});
}

QString ComposicoesDaGranja() {
    return ConfiguracaoFabrica.UtilizaNucleo ? QStringLiteral("ração/núcleo") : QStringLiteral("ração");
}

void GravaIngrediente(TvdQuery& query, QChar operacao, const QString& cdIngrediente, const TIngrediente& i) {
    const QString cd = codigo(cdIngrediente);
    const QString nome = TextoOuNuloSQL(i.nmIngrediente.trimmed());
    const QString grupo = codigoOuNulo(i.cdGrupoIngrediente);
    const QString minimo = NumeroSQL(i.qtEstoqueMinimo, 5);
    // Without an active principle both the name and the withdrawal days are cleared: a form still
    // holding 10 days stores NULL and 0.
    const QString principio = i.comPrincipioAtivo ? TextoOuNuloSQL(i.nmPrincipioAtivo.trimmed()) : QStringLiteral("NULL");
    const QString carencia = QString::number(i.comPrincipioAtivo ? i.nuDiasCarencia : 0);
    if (operacao == QLatin1Char('I')) {
        // The shared row comes first, then the farm's row and the opening entry that carry its
        // code.
        executa(query, {QStringLiteral("INSERT INTO efabIngrediente (cdIngrediente, nmIngrediente, cdGrupoIngrediente, nmPrincipioAtivo, "
                                       "nuDiasCarencia) VALUES (") +
                        cd + QStringLiteral(", ") + nome + QStringLiteral(", ") + grupo + QStringLiteral(", ") + principio +
                        QStringLiteral(", ") + carencia + QStringLiteral(")")});
        executa(query, {QStringLiteral("INSERT INTO efabTipoIngrediente (cdIngrediente, cdEmpresa, qtEstoqueMinimo, flSituacao) VALUES (") +
                        cd + QStringLiteral(", ") + empresa() + QStringLiteral(", ") + minimo + QStringLiteral(", ") +
                        situacao(operacao, i.desativado) + QStringLiteral(")")});
        const QString lanc = proximaChave(query, QStringLiteral("efabLancamentoIngrediente"), QStringLiteral("cdLancamentoIngrediente"));
        // The zero opening entry sits at the minimum date, ahead of real movements. Its type 'S'
        // keeps UltimoMovimentoProduto from taking it for one.
        executa(query, {QStringLiteral("INSERT INTO efabLancamentoIngrediente (cdLancamentoIngrediente, cdEmpresa, cdIngrediente, "
                                       "dtRegistro, dtLancamento, flTipoLancamento, qtIngrediente, vlCustoAtual, vlUnitario) VALUES (") +
                        lanc + QStringLiteral(", ") + empresa() + QStringLiteral(", ") + cd + QStringLiteral(", ") + hoje() +
                        QStringLiteral(", ") + fabSQLFirebird.GetSQLDataMinima() + QStringLiteral(", 'S', 0, 0, 0)")});
        fabSQLFirebird.InsereProdutoOutrasEmpresas(query, cdIngrediente, TfabSQLFirebird::Ingrediente);
    } else if (operacao == QLatin1Char('A')) {
        // Name, group, active principle and withdrawal days change for all farms, while the update
        // after this one touches the minimum stock and situation of the current farm only.
        executa(query, {QStringLiteral("UPDATE efabIngrediente SET nmIngrediente = ") + nome + QStringLiteral(", cdGrupoIngrediente = ") +
                            grupo + QStringLiteral(", nmPrincipioAtivo = ") + principio + QStringLiteral(", nuDiasCarencia = ") + carencia,
                        QStringLiteral("WHERE cdIngrediente = ") + cd});
        executa(query, {QStringLiteral("UPDATE efabTipoIngrediente SET qtEstoqueMinimo = ") + minimo + QStringLiteral(", flSituacao = ") +
                            situacao(operacao, i.desativado),
                        QStringLiteral("WHERE cdIngrediente = ") + cd + QStringLiteral(" AND cdEmpresa = ") + empresa()});
    } else {
        // Leaving here keeps an unknown operation from wiping the quality links below.
        return;
    }
    // The links are replaced as a whole, so an empty list removes them all and no comparison with
    // the old ones is needed.
    executa(query, {QStringLiteral("DELETE FROM efabIngredienteQualidade WHERE cdIngrediente = ") + cd});
    for (const QString& item : i.itensQualidade) {
        // The key is asked for again on each turn because the previous insert raised the maximum:
        // after 50, three items get 51, 52 and 53.
        const QString id = proximaChave(query, QStringLiteral("efabIngredienteQualidade"), QStringLiteral("IDREGISTRO"));
        executa(query, {QStringLiteral("INSERT INTO efabIngredienteQualidade (IDREGISTRO, cdIngrediente, cdItemQualidade) VALUES (") + id +
                        QStringLiteral(", ") + cd + QStringLiteral(", ") + codigo(item) + QStringLiteral(")")});
    }
}

QString RecusaExclusaoIngrediente(TvdQuery& query, const QString& cdIngrediente) {
    // An empty result means the ingredient may be excluded. The formula test comes first, so an
    // ingredient that is both in a formula and moved gets the formula message.
    if (fabSQLFirebird.ExisteIngredienteEmFormula(query, cdIngrediente))
        return QString(MensagensCadastroFabrica::OperacaoNaoPermitida).replace(QStringLiteral("%p"), MensagensCadastroFabrica::IngredienteEmFormula);
    if (UltimoMovimentoProduto(query, TfabSQLFirebird::Ingrediente, cdIngrediente).existe()) return MensagensCadastroFabrica::ExisteMovimento;
    return {};
}

// Makes no check of its own, so RecusaExclusaoIngrediente has to come back empty first.
void ExcluiIngrediente(TvdQuery& query, const QString& cdIngrediente) {
    const QString w = QStringLiteral(" WHERE cdIngrediente = ") + codigo(cdIngrediente);
    // Only the opening entries are removed. With real movements on record, their entries would
    // stay behind pointing to the ingredient.
    executa(query, {QStringLiteral("DELETE FROM efabLancamentoIngrediente") + w + QStringLiteral(" AND flTipoLancamento = 'S'")});
    executa(query, {QStringLiteral("DELETE FROM efabTipoIngrediente") + w});
    executa(query, {QStringLiteral("DELETE FROM efabPendenciaIngrediente") + w});
    executa(query, {QStringLiteral("DELETE FROM efabSaldoIngrediente") + w});
    // its quality links would keep the items from ever being excluded
    executa(query, {QStringLiteral("DELETE FROM efabIngredienteQualidade") + w});
    executa(query, {QStringLiteral("DELETE FROM efabIngrediente") + w});
}

QList<TItemQualidade> ItensQualidadeIngrediente(TvdQuery& query, const QString& cdIngrediente) {
    abre(query, {QStringLiteral("SELECT I.cdItemQualidade, I.nmItemQualidade, I.nmUnidade FROM efabItemQualidade I"),
                 QStringLiteral("INNER JOIN efabIngredienteQualidade Q ON Q.cdItemQualidade = I.cdItemQualidade"),
                 QStringLiteral("WHERE Q.cdIngrediente = ") + codigo(cdIngrediente), QStringLiteral("ORDER BY I.nmItemQualidade")});
    QList<TItemQualidade> itens;
    // The fields are read by position, so the order of the SELECT must match the members of
    // TItemQualidade.
    for (; !query.Eof(); query.Next()) itens << TItemQualidade{query.Fields(0).AsString(), query.Fields(1).AsString(), query.Fields(2).AsString()};
    query.Close();
    return itens;
}

TItemQualidade LeItemQualidade(TvdQuery& query, const QString& cdItemQualidade) {
    abre(query, {QStringLiteral("SELECT cdItemQualidade, nmItemQualidade, nmUnidade FROM efabItemQualidade WHERE cdItemQualidade = ") +
                 codigo(cdItemQualidade)});
    // An unknown code returns the item as default constructed.
    TItemQualidade i;
    if (!query.IsEmpty()) i = {query.Fields(0).AsString(), query.Fields(1).AsString(), query.Fields(2).AsString()};
    query.Close();
    return i;
}

// ---- nuclei --------------------------------------------------------------------------------------

void GravaNucleo(TvdQuery& query, QChar operacao, const QString& cdNucleo, const TNucleo& n) {
    // An operation other than 'I' or 'A' writes nothing at all.
    const QString cd = codigo(cdNucleo);
    const QString nome = TextoOuNuloSQL(n.nmNucleo.trimmed());
    const QString grupo = codigoOuNulo(n.cdGrupoRacao);
    const QString venda = NumeroSQL(n.vendaSemanal, 5);
    if (operacao == QLatin1Char('I')) {
        executa(query, {QStringLiteral("INSERT INTO efabNucleo (cdNucleo, nmNucleo, cdGrupoRacao) VALUES (") + cd + QStringLiteral(", ") + nome +
                        QStringLiteral(", ") + grupo + QStringLiteral(")")});
        // No current composition is set for a new nucleus, so until one is registered
        // GravaProducaoNucleo refuses its production.
        executa(query, {QStringLiteral("INSERT INTO efabTipoNucleo (cdNucleo, cdEmpresa, flSituacao, VendaSemanal) VALUES (") + cd +
                        QStringLiteral(", ") + empresa() + QStringLiteral(", ") + situacao(operacao, n.desativado) + QStringLiteral(", ") +
                        venda + QStringLiteral(")")});
        const QString lanc = proximaChave(query, QStringLiteral("efabLancamentoNucleo"), QStringLiteral("cdLancamentoNucleo"));
        // As with ingredients, this zero entry of type 'S' opens the stock without counting as a
        // movement.
        executa(query, {QStringLiteral("INSERT INTO efabLancamentoNucleo (cdLancamentoNucleo, cdEmpresa, cdNucleo, dtRegistro, dtLancamento, "
                                       "flTipoLancamento, qtNucleo) VALUES (") +
                        lanc + QStringLiteral(", ") + empresa() + QStringLiteral(", ") + cd + QStringLiteral(", ") + hoje() +
                        QStringLiteral(", ") + fabSQLFirebird.GetSQLDataMinima() + QStringLiteral(", 'S', 0)")});
        fabSQLFirebird.InsereProdutoOutrasEmpresas(query, cdNucleo, TfabSQLFirebird::Nucleo);
    } else if (operacao == QLatin1Char('A')) {
        executa(query, {QStringLiteral("UPDATE efabNucleo SET nmNucleo = ") + nome + QStringLiteral(", cdGrupoRacao = ") + grupo,
                        QStringLiteral("WHERE cdNucleo = ") + cd});
        // Situation and weekly sale belong to the current farm, unlike the name and group updated
        // just before.
        executa(query, {QStringLiteral("UPDATE efabTipoNucleo SET flSituacao = ") + situacao(operacao, n.desativado) +
                            QStringLiteral(", VendaSemanal = ") + venda,
                        QStringLiteral("WHERE cdNucleo = ") + cd + QStringLiteral(" AND cdEmpresa = ") + empresa()});
    }
}

bool LeSemanaNucleo(TvdQuery& query, const QString& cdNucleo, double& producao, double& venda) {
    abre(query, {QStringLiteral("SELECT ProducaoSemanal, VendaSemanal FROM efabTipoNucleo WHERE cdNucleo = ") + codigo(cdNucleo) +
                 QStringLiteral(" AND cdEmpresa = ") + empresa()});
    // The return value tells a farm without a row from one whose two figures are really zero,
    // since both outputs are 0 in either case.
    const bool tem = !query.IsEmpty();
    producao = tem ? query.Fields(0).AsFloat() : 0;
    venda = tem ? query.Fields(1).AsFloat() : 0;
    query.Close();
    return tem;
}

bool NucleoAtivoNaGranja(TvdQuery& query, const QString& cdNucleo) {
    // Looks for an inactive row and negates the answer, so a nucleus with no row at this farm
    // counts as active.
    return !temLinha(query, {QStringLiteral("SELECT 1 FROM efabTipoNucleo WHERE cdNucleo = ") + codigo(cdNucleo) +
                             QStringLiteral(" AND cdEmpresa = ") + empresa() + QStringLiteral(" AND flSituacao = 'I'")});
}

TResultadoExclusao ExcluiNucleo(TvdQuery& query, const QString& cdNucleo,
                                const std::function<bool(const TUltimoMovimento&)>& perguntaInativa) {
    using namespace MensagensCadastroFabrica;
    const QString cd = codigo(cdNucleo);
    // Tested before the movements, so a nucleus used in a formula is refused outright and the user
    // is never offered to make it inactive.
    if (fabSQLFirebird.ExisteNucleoEmFormula(query, cdNucleo)) {
        MensagemErro(OperacaoNaoPermitida, {NucleoEmFormula});
        return TResultadoExclusao::Recusado;
    }
    const TUltimoMovimento m = UltimoMovimentoProduto(query, TfabSQLFirebird::Nucleo, cdNucleo);
    if (m.existe()) {
        // Movements anywhere block the deletion. If the nucleus is already inactive here there is
        // nothing left to offer, hence the refusal.
        if (!NucleoAtivoNaGranja(query, cdNucleo)) {
            MensagemErro(ExisteMovimento);
            return TResultadoExclusao::Recusado;
        }
        // With no callback, or a No, nothing is written and the result is Mantido.
        if (!perguntaInativa || !perguntaInativa(m)) return TResultadoExclusao::Mantido;
        // Only the current farm's row turns inactive; the nucleus stays as it was at the others.
        executa(query, {QStringLiteral("UPDATE efabTipoNucleo SET flSituacao = 'I' WHERE cdNucleo = ") + cd +
                        QStringLiteral(" AND cdEmpresa = ") + empresa()});
        return TResultadoExclusao::Inativado;
    }
    const QString w = QStringLiteral(" WHERE cdNucleo = ") + cd;
    // Any entry of another type would have counted as a movement above, so the opening ones are
    // all that remain.
    executa(query, {QStringLiteral("DELETE FROM efabLancamentoNucleo") + w + QStringLiteral(" AND flTipoLancamento = 'S'")});
    // every farm's row and the nucleus's own formulas: the keys of efabNucleo would keep it otherwise
    executa(query, {QStringLiteral("DELETE FROM efabTipoNucleo") + w});
    executa(query, {QStringLiteral("DELETE FROM efabPendenciaNucleo") + w});
    executa(query, {QStringLiteral("DELETE FROM efabSaldoNucleo") + w});
    // The formulas are found through the compositions, so they must be deleted while those still
    // exist.
    executa(query, {QStringLiteral("DELETE FROM efabFormulaNucleo WHERE cdComposicaoNucleo IN (SELECT cdComposicaoNucleo FROM "
                                   "efabComposicaoNucleo") + w + QStringLiteral(")")});
    executa(query, {QStringLiteral("DELETE FROM efabComposicaoNucleo") + w});
    executa(query, {QStringLiteral("DELETE FROM efabNucleo") + w});
    return TResultadoExclusao::Excluido;
}

// ---- quality items -------------------------------------------------------------------------------

void GravaItemQualidade(TvdQuery& query, QChar operacao, const QString& cdItemQualidade, const QString& nome, const QString& unidade) {
    const QString cd = codigo(cdItemQualidade);
    const QString n = TextoOuNuloSQL(nome.trimmed()), u = TextoOuNuloSQL(unidade.trimmed());
    // Other operations fall through both branches and write nothing.
    if (operacao == QLatin1Char('I'))
        executa(query, {QStringLiteral("INSERT INTO efabItemQualidade (cdItemQualidade, nmItemQualidade, nmUnidade) VALUES (") + cd +
                        QStringLiteral(", ") + n + QStringLiteral(", ") + u + QStringLiteral(")")});
    else if (operacao == QLatin1Char('A'))
        executa(query, {QStringLiteral("UPDATE efabItemQualidade SET nmItemQualidade = ") + n + QStringLiteral(", nmUnidade = ") + u,
                        QStringLiteral("WHERE cdItemQualidade = ") + cd});
}

bool ItemQualidadeEmUso(TvdQuery& query, const QString& cdItemQualidade) {
    // One link from any ingredient is enough to count as in use. Links vanish when an ingredient
    // is excluded or saved without the item, which frees it.
    return temLinha(query, {QStringLiteral("SELECT FIRST 1 1 FROM efabIngredienteQualidade WHERE cdItemQualidade = ") + codigo(cdItemQualidade)});
}

// ---- the production forms' lookups -------------------------------------------------------------

QStringList SQLRacoesProduzidas(bool somenteAtivas) {
    // The inner join limits the list to rations with a row at the current farm. The left join
    // keeps those without a composition, whose code and weight then come back NULL.
    QStringList l{QStringLiteral("SELECT R.cdRacao, R.nmRacao, TR.cdComposicaoRacaoAtual, CR.qtPesoTotal FROM efabRacao R"),
                  QStringLiteral("INNER JOIN efabTipoRacao TR ON TR.cdRacao = R.cdRacao AND TR.cdEmpresa = ") + empresa(),
                  QStringLiteral("LEFT JOIN efabComposicaoRacao CR ON CR.cdComposicaoRacao = TR.cdComposicaoRacaoAtual"),
                  QStringLiteral("WHERE TR.flTipoEntrada = 'P'")};
    // Continues the WHERE above, so it has to be added before the ORDER BY.
    if (somenteAtivas) l << QStringLiteral("AND TR.flSituacao = 'A'");
    l << QStringLiteral("ORDER BY R.nmRacao");
    return l;
}

QStringList SQLNucleosProduzidos(bool somenteAtivos) {
    // Unlike the rations, nuclei are not filtered by entry kind, so the base statement has no
    // WHERE.
    QStringList l{QStringLiteral("SELECT N.cdNucleo, N.nmNucleo, TN.cdComposicaoNucleoAtual, CN.qtPesoTotal FROM efabNucleo N"),
                  QStringLiteral("INNER JOIN efabTipoNucleo TN ON TN.cdNucleo = N.cdNucleo AND TN.cdEmpresa = ") + empresa(),
                  QStringLiteral("LEFT JOIN efabComposicaoNucleo CN ON CN.cdComposicaoNucleo = TN.cdComposicaoNucleoAtual")};
    // This condition is the first one and therefore opens the WHERE itself; a further filter would
    // have to allow for its absence.
    if (somenteAtivos) l << QStringLiteral("WHERE TN.flSituacao = 'A'");
    l << QStringLiteral("ORDER BY N.nmNucleo");
    return l;
}
