/*
 * Prepares lookups by giving each a list statement and then, through ConfiguraPesquisa, its
 * caption, key, grid columns written as "field;title;width", field lists and table. The statement
 * comes from a builder run on the lookup's own query, from SQLSeek or SQLNotas writing for
 * Config.vdSQL, or from lines put together here; the farm lookup has it cleared. Field names carry
 * a table alias where the statement needs one, so the two must change together. Apart from
 * ConfiguraPesquisaIngredienteFabrica, which needs a valid pointer, the public functions do
 * nothing on null.
 */
#include "feedmill/PesquisasFabrica.h"

#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/sql/listas/ListasFinanceiras.h"
#include "core/sql/vdCustomSQL.h"
#include "core/util/FormHelpers.h"
#include "data/feedmill/FabricaRacao.h"
#include "data/feedmill/fabSQLFirebird.h"
#include "core/sql/listas/LiteraisLista.h"
#include "ui/controls/TvdSearch.h"
#include "ui/util/FormHelpers.h"

void ConfiguraPesquisaIngredienteFabrica(TvdSearch* pesquisa, bool inclusao) {
    ConfiguraPesquisa(pesquisa, QStringLiteral("Ingrediente"), QStringLiteral("I.cdIngrediente"),
                      {QStringLiteral("cdIngrediente;Código;45"), QStringLiteral("nmIngrediente;Nome;200")}, {QStringLiteral("I.nmIngrediente")},
                      {QStringLiteral("nmIngrediente")}, {QStringLiteral("I.cdIngrediente"), QStringLiteral("I.nmIngrediente")},
                      QStringLiteral("efabIngrediente"));
    // The inner join keeps only ingredients that have an efabTipoIngrediente row for the current
    // company. The situation tested below belongs to that row, so an ingredient can be active in
    // one company and not in another. An ingredient with two such rows would be listed twice.
    QStringList sql{QStringLiteral("SELECT I.cdIngrediente, I.nmIngrediente FROM efabIngrediente I"),
                    QStringLiteral("INNER JOIN efabTipoIngrediente TI ON TI.cdIngrediente = I.cdIngrediente AND TI.cdEmpresa = ") +
                        ListaSQL::Codigo(vdAplicacao.GetEmpresa())};
    if (inclusao) sql << QStringLiteral("WHERE TI.flSituacao = 'A'");
    // Added last because SQL wants ORDER BY after the optional WHERE.
    sql << QStringLiteral("ORDER BY I.nmIngrediente");
    pesquisa->Config.vdSQL = sql;
}

namespace {
const QString kCodigo = QStringLiteral("Código"), kNome = QStringLiteral("Nome");

// The lookup's list statement as a builder writes it into the lookup's own query.
template <typename F>
void listaDoConstrutor(TvdSearch* p, F&& constroi) {
    constroi(*p->GetQuery());
    p->Config.vdSQL = p->GetQuery()->SQL();
}

// Serves both group lookups, which differ only in the caption. The prefix C in the key has to
// match the alias used by the statement of SelecionaGruposRacao.
void pesquisaGrupoRacao(TvdSearch* p, const QString& caption) {
    const QStringList campos{QStringLiteral("C.cdGrupoRacao"), QStringLiteral("nmGrupoRacao")};
    listaDoConstrutor(p, [](TvdQuery& q) { fabSQLFirebird.SelecionaGruposRacao(q, {}); });
    ConfiguraPesquisa(p, caption, QStringLiteral("C.cdGrupoRacao"),
                      {QStringLiteral("C.cdGrupoRacao;Código;50"), QStringLiteral("nmGrupoRacao;Nome;200")}, {QStringLiteral("nmGrupoRacao")},
                      campos, campos, QStringLiteral("efabGrupoRacao"));
}
}  // namespace

// The kind selects just the caption; the statement depends on somenteAtivos alone. A letter other
// than "C" or "F" hands ConfiguraPesquisa an empty caption.
void ConfiguraPesquisaCompradorFornecedor(TvdSearch* p, bool somenteAtivos, const QString& tipo) {
    if (!p) return;
    listaDoConstrutor(p, [&](TvdQuery& q) { fabSQLFirebird.SelecionaEntidades(q, somenteAtivos); });
    const QString caption = tipo == QLatin1String("C")   ? QStringLiteral("Compradores")
                            : tipo == QLatin1String("F") ? QStringLiteral("Fornecedores")
                            : tipo.isEmpty()             ? QStringLiteral("Compradores/Fornecedores")
                                                         : QString();
    const QStringList campos{QStringLiteral("e.cdEntidade"), QStringLiteral("nmEntidade")};
    ConfiguraPesquisa(p, caption, QStringLiteral("e.cdEntidade"), {QStringLiteral("cdEntidade;Código;50"), QStringLiteral("nmEntidade;Nome;250")},
                      {QStringLiteral("nmEntidade")}, campos, campos, QStringLiteral("evdEntidade"));
}

// The situation goes unchanged to the builder. Unlike ConfiguraPesquisaIngredienteFabrica, this
// one adds no company join of its own and leaves the whole statement to SelecionaIngredientes.
void ConfiguraPesquisaIngrediente(TvdSearch* p, const QString& situacao) {
    if (!p) return;
    listaDoConstrutor(p, [&](TvdQuery& q) { fabSQLFirebird.SelecionaIngredientes(q, situacao, {}, {}, {}, false); });
    const QStringList campos{QStringLiteral("I.cdIngrediente"), QStringLiteral("nmIngrediente")};
    ConfiguraPesquisa(p, QStringLiteral("Ingrediente"), QStringLiteral("I.cdIngrediente"),
                      {QStringLiteral("I.cdIngrediente;Código;50"), QStringLiteral("nmIngrediente;Nome;200")}, {QStringLiteral("nmIngrediente")},
                      campos, campos, QStringLiteral("efabIngrediente"));
}

void ConfiguraPesquisaGrupoIngrediente(TvdSearch* p) {
    if (!p) return;
    listaDoConstrutor(p, [](TvdQuery& q) { fabSQLFirebird.SelecionaGruposIngrediente(q, {}); });
    const QStringList campos{QStringLiteral("G.cdGrupoIngrediente"), QStringLiteral("nmGrupoIngrediente")};
    ConfiguraPesquisa(p, QStringLiteral("Grupo de Ingrediente"), QStringLiteral("G.cdGrupoIngrediente"),
                      {QStringLiteral("G.cdGrupoIngrediente;Código;50"), QStringLiteral("nmGrupoIngrediente;Nome;200")},
                      {QStringLiteral("nmGrupoIngrediente")}, campos, campos, QStringLiteral("efabGrupoIngrediente"));
}

void ConfiguraPesquisaGrupoRacao(TvdSearch* p) {
    if (p) pesquisaGrupoRacao(p, QStringLiteral("Grupo de Ração"));
}

void ConfiguraPesquisaGrupoNucleo(TvdSearch* p) {
    if (p) pesquisaGrupoRacao(p, QStringLiteral("Grupo de Núcleo"));
}

void ConfiguraPesquisaItemQualidade(TvdSearch* p) {
    if (!p) return;
    // SQLSeek writes straight into Config.vdSQL, so the lookup's query is not touched. The two
    // empty lists at the end are the filter fields and their values: no filter here.
    vdCustomSQL.SQLSeek(p->Config.vdSQL, QStringLiteral("efabItemQualidade"), {QStringLiteral("nmItemQualidade")}, {QStringLiteral("*")}, {}, {});
    const QStringList campos{QStringLiteral("cdItemQualidade"), QStringLiteral("nmItemQualidade")};
    ConfiguraPesquisa(p, QStringLiteral("Item de Qualidade"), QStringLiteral("cdItemQualidade"),
                      {QStringLiteral("cdItemQualidade;Código;50"), QStringLiteral("nmItemQualidade;Nome;200")}, {QStringLiteral("nmItemQualidade")},
                      campos, campos, QStringLiteral("efabItemQualidade"));
}

void ConfiguraPesquisaNucleo(TvdSearch* p, bool somenteAtivos) {
    if (!p) return;
    listaDoConstrutor(p, [&](TvdQuery& q) { fabSQLFirebird.SelecionaNucleos(q, {}, {}, QStringLiteral("nmNucleo"), somenteAtivos); });
    const QStringList campos{QStringLiteral("N.cdNucleo"), QStringLiteral("nmNucleo")};
    // The formula total is a display column only: it is in the grid list but not among the fields
    // in campos.
    ConfiguraPesquisa(p, QStringLiteral("Núcleo"), QStringLiteral("N.cdNucleo"),
                      {QStringLiteral("N.cdNucleo;Código;50"), QStringLiteral("nmNucleo;Nome;200"), QStringLiteral("qtPesoTotal;Total Fórmula (kg);120")},
                      {QStringLiteral("nmNucleo")}, campos, campos, QStringLiteral("efabNucleo"));
}

void ConfiguraPesquisaRacao(TvdSearch* p, bool somenteAtivas, const QString& tipoEntrada) {
    if (!p) return;
    // The permission is looked up through the query's connection; without a connection the check
    // is skipped and the form name stays as it was. Clearing the form name comes before
    // PosicionaBotoes so that the buttons are laid out for the new state. The name is only cleared
    // here, never set again, so a lookup reused after a permission change needs it assigned by its
    // owner.
    if (TvdConnection* c = p->GetQuery()->Connection()) {
        bool inclusao = true, alteracao = true;
        RetornaPermissaoTela(*c, QStringLiteral("fmrCadRacaoIAE"), inclusao, alteracao);
        if (!inclusao) {
            p->SetvdFormName({});
            p->PosicionaBotoes();
        }
    }
    listaDoConstrutor(p, [&](TvdQuery& q) { fabSQLFirebird.SelecionaRacoesAtivas(q, tipoEntrada, somenteAtivas, {}, {}, {}); });
    const QStringList campos{QStringLiteral("MR.cdRacao"), QStringLiteral("nmRacao")};
    ConfiguraPesquisa(p, QStringLiteral("Ração"), QStringLiteral("MR.cdRacao"),
                      {QStringLiteral("MR.cdRacao;Código;50"), QStringLiteral("nmRacao;Nome;200")}, {QStringLiteral("nmRacao")}, campos, campos,
                      QStringLiteral("efabRacao"));
}

void ConfiguraPesquisaNotaFabrica(TvdSearch* p, const QString& tipoNota) {
    if (!p) return;
    // The two null dates mean that no period is handed to the statement; the newest notes come
    // first, then by number.
    p->Config.vdSQL = ListaSQL::SQLNotas(tipoNota, QStringLiteral("dtNota DESC, nuNota"), QDate(), QDate());
    const bool compra = tipoNota == QLatin1String("S"), venda = tipoNota == QLatin1String("E");
    const QString caption = compra ? QStringLiteral("Notas de compra") : venda ? QStringLiteral("Notas de venda") : QStringLiteral("Notas");
    const QString parceiro = compra ? QStringLiteral("Fornecedor") : venda ? QStringLiteral("Comprador") : QStringLiteral("Fornecedor/Comprador");
    QStringList grid{QStringLiteral("nuNota;Número da Nota;120"), QStringLiteral("dtNota;Data;80"), QStringLiteral("vlTotalNotaF;Valor (R$);80"),
                     QStringLiteral("nmEntidade;") + parceiro + QStringLiteral(";220")};
    // Added only for an empty tipoNota, where purchases and sales are mixed. With "S" the caption
    // is "Notas de compra" and the partner column "Fornecedor"; another letter, such as "X", gets
    // the general captions without this column.
    if (tipoNota.isEmpty()) grid << QStringLiteral("Tipo;Tipo;120");
    ConfiguraPesquisa(p, caption, QStringLiteral("cdNota"), grid, {QStringLiteral("nuNota")}, {QStringLiteral("nuNota")}, {QStringLiteral("nuNota")},
                      QStringLiteral("evdNota"));
}

// Works in three steps whose order matters: remember the chosen code, rewrite the list, then
// compare and reload. Say employee 12 is chosen and inactive when the list switches to active
// ones: if the query no longer stands on 12 afterwards, it is reopened on that one row, without
// the active filter.
void ConfiguraPesquisaFuncionario(TvdSearch* p, bool somenteAtivos) {
    if (!p) return;
    TvdQuery& q = *p->GetQuery();
    // Called before and after the list changes. The query must be open, have a row and contain the
    // column before the field is read; failing that the code is an empty text.
    const auto atual = [&] {
        return q.Active() && !q.IsEmpty() && q.IndiceCampo(QStringLiteral("cdFuncionario")) >= 0
                   ? q.FieldByName(QStringLiteral("cdFuncionario")).AsString().trimmed()
                   : QString();
    };
    const QString escolhido = atual();
    // The table name comes from a variable and is joined to the SQL as text, so it goes through
    // ExigeIdentificadorSQL first.
    const QString tabela = ExigeIdentificadorSQL(fabTabelaFuncionario);
    // The last two lists pair up by position, flAtivo with 'S', so both must be filled or both
    // empty.
    vdCustomSQL.SQLSeek(p->Config.vdSQL, tabela, {QStringLiteral("nmFuncionario")}, {QStringLiteral("*")},
                        somenteAtivos ? QStringList{QStringLiteral("flAtivo")} : QStringList{},
                        somenteAtivos ? QStringList{TextoSQL(QStringLiteral("S"))} : QStringList{});
    const QStringList campos{QStringLiteral("cdFuncionario"), QStringLiteral("nmFuncionario")};
    ConfiguraPesquisa(p, QStringLiteral("Funcionario"), QStringLiteral("cdFuncionario"),
                      {QStringLiteral("cdFuncionario;Código;50"), QStringLiteral("nmFuncionario;Nome;200")}, {QStringLiteral("nmFuncionario")},
                      campos, campos, tabela);
    // The list changed, the choice did not: put the chosen employee back when the query lost it.
    bool numero = false;
    // With no choice the text is empty, the conversion fails and nothing is reloaded. The
    // statement below uses the converted number, not the text.
    const qint64 codigo = escolhido.toLongLong(&numero);
    if (numero && atual() != escolhido && q.Connection()) {
        // Only the query's own statement is replaced; Config.vdSQL keeps the list, filter
        // included, for later searches.
        q.Close();
        q.SQL() = QStringList{QStringLiteral("SELECT * FROM ") + tabela + QStringLiteral(" WHERE cdFuncionario = ") + QString::number(codigo)};
        q.Open();
    }
}

void ConfiguraPesquisaGranja(TvdSearch* p) {
    if (!p) return;
    // Drops any earlier list statement and sets no other, leaving the lookup with the table and
    // fields given below.
    p->Config.vdSQL.clear();
    const QStringList campos{QStringLiteral("cdEmpresa"), QStringLiteral("nmEmpresa")};
    ConfiguraPesquisa(p, QStringLiteral("Granjas"), QStringLiteral("cdEmpresa"),
                      {QStringLiteral("cdEmpresa;Código;45"), QStringLiteral("nmEmpresa;Nome;280")}, {QStringLiteral("nmEmpresa")}, campos, campos,
                      ExigeIdentificadorSQL(fabTabelaEmpresa));
}

void ConfiguraPesquisaLoteProducao(TvdSearch* p) {
    if (!p) return;
    listaDoConstrutor(p, [](TvdQuery& q) { fabSQLFirebird.SelecionaLotesProducao(q); });
    const QStringList campos{QStringLiteral("cdLoteProducao"), QStringLiteral("nmRacao"), QStringLiteral("dtLancamento")};
    // The lot number is both key and search field; the ration name and the production date help to
    // recognise the lot.
    ConfiguraPesquisa(p, QStringLiteral("Lote de Produção"), QStringLiteral("cdLoteProducao"),
                      {QStringLiteral("cdLoteProducao;Número do Lote;100"), QStringLiteral("nmRacao;Nome da Ração;400"),
                       QStringLiteral("dtLancamento;Data de Produção;120")},
                      {QStringLiteral("cdLoteProducao")}, campos, campos, QStringLiteral("efabLancamentoRacao"));
}
