/*
 * Supplies the decisions and database work behind the feed mill screen, with no widget code. An
 * item id taken from ItensFabrica is the key to the rest: it picks the form, the report, the list
 * query, the filter caption and the check that may block a change or deletion. The filter is one
 * row per farm and user, created on first read, held in TFiltroFabrica and passed to the list,
 * caption and report functions. The writing functions change rows inside a TEscopoTransacao and
 * end with an explicit Commit. Besides the connection passed in, the code depends on global state:
 * the SQL helper objects, the configurable employee and farm table names, and the current farm.
 */
#include "feedmill/TelaFabricaRacao.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/ConflitoGravacao.h"
#include "core/db/EscopoTransacao.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/sql/Usuarios.h"
#include "core/sql/listas/LiteraisLista.h"
#include "core/text/Mensagem.h"
#include "core/text/MensagensVd.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "data/feedmill/FabricaRacao.h"
#include "data/feedmill/fabSQLFirebird.h"
#include "data/herd/mrCustomSQL.h"

namespace {

// LeFiltroFabrica also spells this table name inside its SELECT text, so a rename has to change
// both places.
const QString kTabelaFiltro = QStringLiteral("efabFiltroBasico");

// Turns typed or stored text into something that can be concatenated into SQL: plain digits or the
// word NULL. " 007 " gives 7, while blank text, "0", "-3", "12a" and a number too large for 64
// bits all give NULL.
QString chaveOuNulo(const QString& v) {
    bool ok = false;
    const qint64 n = v.trimmed().toLongLong(&ok);
    return ok && n > 0 ? QString::number(n) : QStringLiteral("NULL");
}
// Goes through chaveOuNulo so that the test and the value written later agree: whatever passes
// here is written as a number, not as NULL.
bool positivo(const QString& v) { return chaveOuNulo(v) != QLatin1String("NULL"); }

// The pair that identifies a filter row. It serves both as the first columns of the insert and as
// the WHERE part of the updates, so the row created is the row later updated.
TCamposSQL chaveFiltro(const QString& cdEmpresa, const QString& cdUsuario) {
    return {{QStringLiteral("cdEmpresa"), ListaSQL::Codigo(cdEmpresa)}, {QStringLiteral("cdUsuario"), ListaSQL::Codigo(cdUsuario)}};
}

// Takes the first column of the first row. No row and a NULL value both come back as an empty
// string, so callers cannot tell the two apart.
QString valorUnico(TvdConnection& conexao, const QString& sql) {
    TvdQuery q(&conexao);
    q.SQL() << sql;
    q.Open();
    return q.IsEmpty() || q.Fields(0).IsNull() ? QString() : q.Fields(0).AsString().trimmed();
}

// Table and column names go into the SQL as given, so they must be literals from this code and not
// user text; the code itself is reduced to digits by chaveOuNulo.
QString nomePorCodigo(TvdConnection& c, const char* tabela, const char* nome, const char* chave, const QString& codigo) {
    // Without a usable code there is nothing to look up: returning here saves a query and avoids
    // the comparison "= NULL", which matches no row.
    if (!positivo(codigo)) return {};
    return valorUnico(c, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = %4")
                             .arg(QLatin1String(nome), QLatin1String(tabela), QLatin1String(chave), chaveOuNulo(codigo)));
}

QString sn(bool v) { return v ? QStringLiteral("S") : QStringLiteral("N"); }

bool entre(int item, std::initializer_list<int> itens) { return std::find(itens.begin(), itens.end(), item) != itens.end(); }

// NULL and blank text both become an empty string, which the filter treats as "no restriction".
QString textoCampo(TvdQuery& q, const char* campo) {
    const TvdField f = q.FieldByName(QLatin1String(campo));
    return f.IsNull() ? QString() : f.AsString().trimmed();
}

}  // namespace

// Builds the menu of one group in display order; each entry carries section, caption, tab name and
// item id. Configuration flags and the farm mode remove entries rather than disabling them. For
// example, Operacao with no nucleus and no sales enabled leaves five entries: ration formula, the
// two purchases, ration production and stock adjustment. An unknown group gives an empty list.
QList<TItemFabrica> ItensFabrica(int grupo, bool fazenda, const TConfiguracaoFabrica& cfg) {
    QList<TItemFabrica> r;
    const auto item = [&r](const char* g, const char* c, const char* aba, int id) {
        // Section and caption hold accented letters, so they are read as UTF-8; the tab names are
        // plain ASCII, for which Latin-1 is enough.
        r.append({QString::fromUtf8(g), QString::fromUtf8(c), QString::fromLatin1(aba), id});
    };
    const bool nucleo = cfg.UtilizaNucleo;
    switch (grupo) {
        case GrupoFabrica::Operacao:
            if (nucleo) item("Fórmula", "Núcleo", "tabMistura", ItemFabrica::FormulaNucleo);
            item("Fórmula", "Ração", "tabRacao", ItemFabrica::FormulaRacao);
            item("Compra", "Ingrediente", "tabCompraVenda", ItemFabrica::CompraIngrediente);
            item("Compra", "Ração", "tabCompraVenda", ItemFabrica::CompraRacao);
            if (nucleo) item("Produção", "Núcleo", "tabProducaoMistura", ItemFabrica::ProducaoNucleo);
            item("Produção", "Ração", "tabProducaoRacao", ItemFabrica::ProducaoRacao);
            if (cfg.VendeIngrediente) item("Venda", "Ingrediente", "tabCompraVenda", ItemFabrica::VendaIngrediente);
            // Selling nuclei needs both flags. With UtilizaNucleo off, a VendeNucleo left on in
            // the configuration has no effect on the menu.
            if (nucleo && cfg.VendeNucleo) item("Venda", "Núcleo", "tabVendaMistura", ItemFabrica::VendaNucleo);
            if (cfg.VendeRacao) item("Venda", "Ração", "tabCompraVenda", ItemFabrica::VendaRacao);
            item("Estoque", "Acerto de Estoque", "tabAcerto", ItemFabrica::Acerto);
            break;
        case GrupoFabrica::Cadastros:
            item("Principais cadastros", "Ingrediente", "TabSheet1", ItemFabrica::Ingrediente);
            if (nucleo) item("Principais cadastros", "Núcleo", "tabMistura", ItemFabrica::Nucleo);
            item("Principais cadastros", "Ração", "tabRacao", ItemFabrica::Racao);
            // In farm mode the people, account and locality registrations are left out, as is the
            // mill name further down. With nucleus and quality control off, Cadastros then has two
            // entries, against eight for a standalone mill.
            if (!fazenda) {
                item("Outros cadastros", "Cliente/Fornecedor", "tabEntidade", ItemFabrica::Entidade);
                item("Outros cadastros", "Funcionário", "tabFuncionario", ItemFabrica::Funcionario);
                item("Outros cadastros", "Receita/Despesa", "tabContas", ItemFabrica::Contas);
            }
            if (cfg.ControlaQualidade) item("Outros cadastros", "Item de Qualidade", "tabItemQualidade", ItemFabrica::ItemQualidade);
            if (!fazenda) {
                item("Localidade", "Município", "tabMunicipio", ItemFabrica::Municipio);
                item("Localidade", "Estado", "tabEstado", ItemFabrica::Estado);
                item("Localidade", "País", "tabPais", ItemFabrica::Pais);
            }
            break;
        case GrupoFabrica::Configuracoes:
            if (!fazenda) item("Fábrica", "Nome da Fábrica", "tabNomeFabrica", ItemFabrica::NomeFabrica);
            item("Fábrica", "Gerais", "tabGerais", ItemFabrica::Gerais);
            item("Fábrica", "Compra", "tabConfigCompra", ItemFabrica::ConfigCompra);
            item("Fábrica", "Produção/Consumo", "tabConfigProducao", ItemFabrica::ConfigProducao);
            item("Fábrica", "Venda", "tabConfigVenda", ItemFabrica::ConfigVenda);
            item("Fábrica", "Estoque", "tabEstoque", ItemFabrica::Estoque);
            item("Fábrica", "Custos", "tabCustos", ItemFabrica::Custos);
            if (!fazenda) item("Sistema", "Relatórios", "tabConfigRel", ItemFabrica::ConfigRel);
            break;
        default:
            break;
    }
    return r;
}

// Maps an item to the name of its registration form. Farm mode changes the answer for three items:
// ration purchase, ration sale and ingredient. Items without a case, such as the configuration
// tabs, give an empty string, so the caller must test for that before opening a form.
QString FormularioFabrica(int item, bool fazenda) {
    switch (item) {
        case ItemFabrica::FormulaNucleo: return QStringLiteral("ffabCadFormulaMisturaIAE");
        case ItemFabrica::FormulaRacao: return QStringLiteral("ffabCadFormulaRacaoIAE");
        case ItemFabrica::CompraIngrediente: return QStringLiteral("ffabCadCompraIngredienteIAE");
        case ItemFabrica::CompraRacao:
            return fazenda ? QStringLiteral("ffabCadCompraRacaoConsumoAuto") : QStringLiteral("ffabCadCompraRacaoIAE");
        case ItemFabrica::ProducaoNucleo: return QStringLiteral("ffabProducaoMistura");
        case ItemFabrica::ProducaoRacao: return QStringLiteral("ffabProducaoRacao");
        case ItemFabrica::VendaIngrediente: return QStringLiteral("ffabCadVendaIngredienteIAE");
        case ItemFabrica::VendaNucleo: return QStringLiteral("ffabCadVendaMisturaIAE");
        case ItemFabrica::VendaRacao: return fazenda ? QStringLiteral("fmrfabCadVendaRacaoIAE") : QStringLiteral("ffabCadVendaRacaoIAE");
        case ItemFabrica::Acerto: return QStringLiteral("ffabAcertoEstoqueColetivoIAE");
        case ItemFabrica::Ingrediente: return fazenda ? QStringLiteral("fmrfabCadIngredienteIAE") : QStringLiteral("ffabCadIngredienteIAE");
        case ItemFabrica::Nucleo: return QStringLiteral("ffabCadMisturaIAE");
        case ItemFabrica::Racao: return QStringLiteral("ffabCadRacaoIAE");
        case ItemFabrica::Entidade: return QStringLiteral("ffabCadEntidadeIAE");
        case ItemFabrica::Funcionario: return QStringLiteral("ffabCadFuncionarioIAE");
        case ItemFabrica::Contas: return QStringLiteral("fvdCadContaFinanceiraIAE");
        case ItemFabrica::Municipio: return QStringLiteral("ffabCadMunicipioIAE");
        case ItemFabrica::Estado: return QStringLiteral("fvdFormCadEstadoIAE2002");
        case ItemFabrica::Pais: return QStringLiteral("fvdFormCadPaisIAE2002");
        case ItemFabrica::ItemQualidade: return QStringLiteral("ffabCadItemQualidadeIAE");
        default: return {};
    }
}

// Unlike FormularioFabrica this never returns an empty name: items not listed, among them
// purchases, sales and production, share the ration report filter. That shared form is told apart
// by the parameters from RelatorioFabrica.
QString FormularioRelatorioFabrica(int item) {
    switch (item) {
        case ItemFabrica::Acerto: return QStringLiteral("ffabFiltroRelAcertoEstoque");
        case ItemFabrica::Entidade: return QStringLiteral("fvdFiltroRelEntidade");
        case ItemFabrica::Funcionario: return QStringLiteral("ffabFiltroRelFuncionario");
        case ItemFabrica::Contas: return QStringLiteral("ffabFiltroRelContaFinanceira");
        case ItemFabrica::Municipio: return QStringLiteral("fvdFiltroRelMunicipio");
        case ItemFabrica::Estado: return QStringLiteral("fvdFiltroRelEstado");
        case ItemFabrica::Pais: return QStringLiteral("fvdFiltroRelPais");
        case ItemFabrica::ItemQualidade: return QStringLiteral("ffabFiltroRelItemQualidade");
        default: return QStringLiteral("ffabFiltroRelRacao");
    }
}

QString FormularioColetivaFabrica(bool fazenda) {
    return fazenda ? QStringLiteral("fmrfabCadESColetivaIAE") : QStringLiteral("ffabCadESColetivaIAE");
}

// Purchases and sales are the items that get a type; formulas, production, adjustments and
// registrations return an empty string.
QString TipoColetivaFabrica(int item) {
    if (entre(item, {ItemFabrica::CompraIngrediente, ItemFabrica::CompraRacao})) return QStringLiteral("S");
    if (entre(item, {ItemFabrica::VendaIngrediente, ItemFabrica::VendaNucleo, ItemFabrica::VendaRacao})) return QStringLiteral("E");
    return {};
}

// The bare numbers are item ids in the ranges RelatorioFabrica also uses: 1 to 10 for ingredients,
// 11 to 20 for nuclei, 21 to 30 for rations. Changing an ItemFabrica value means updating these
// lists and the ones in TextoFiltroFabrica. Items such as 1, 11 and 21 fall through to a blank,
// not to a null character.
QChar LetraFiltroFabrica(int item) {
    if (entre(item, {2, 3})) return QLatin1Char('I');
    if (item == ItemFabrica::Acerto) return QLatin1Char('A');
    if (entre(item, {11, 12, 14, 15})) return QLatin1Char('N');
    if (entre(item, {22, 23, 24, 26})) return QLatin1Char('R');
    return QLatin1Char(' ');
}

// This excludes just the two formula items, so registrations and configuration items also answer
// true; it does not say that the item's query uses dates.
bool UsaFiltroPeriodoFabrica(int item) { return item != ItemFabrica::FormulaNucleo && item != ItemFabrica::FormulaRacao; }

// Tells whether anything besides the period is filled in. The activity flags count as well, so a
// stored "N" makes this true; dias, inicial and final are left out on purpose of the list.
// Pointers are used so the strings are not copied into the loop's list.
bool TFiltroFabrica::TemCodigo() const {
    for (const QString* s : {&cdEntidade, &cdRacao, &cdIngrediente, &cdNucleo, &cdFuncionario, &cdGrupoIngrediente, &cdGrupoNucleo,
                             &cdGrupoRacao, &ativo, &IngredienteAtivo, &NucleoAtivo})
        if (!s->trimmed().isEmpty()) return true;
    return false;
}

// Reads the user's filter for one farm and creates the row when there is none, so a call that
// looks read-only may write. The steps are select, insert if empty, select again, then copy the
// fields. If several rows match, the ordering by key makes the lowest one win each time.
TFiltroFabrica LeFiltroFabrica(TvdConnection& conexao, const QString& cdEmpresa, const QString& cdUsuario) {
    TvdQuery q(&conexao);
    const QString sql = QStringLiteral("SELECT * FROM efabFiltroBasico WHERE cdEmpresa = ") + ListaSQL::Codigo(cdEmpresa) +
                        QStringLiteral(" AND cdUsuario = ") + ListaSQL::Codigo(cdUsuario) + QStringLiteral(" ORDER BY cdFiltroBasico");
    q.SQL() << sql;
    q.Open();
    if (q.IsEmpty()) {
        try {
            TEscopoTransacao t(conexao);
            // A second query object does the insert, leaving q free to run the select again.
            TvdQuery w(&conexao);
            // The key comes from the table's generator; a second user's row never takes it.
            const QString chave = QString::number(fabSQLFirebird.GetMaxField(w, kTabelaFiltro, QStringLiteral("cdFiltroBasico")) + 1);
            TCamposSQL campos = chaveFiltro(cdEmpresa, cdUsuario);
            // The new row gets just its key, farm and user. The filter columns are left out of the
            // insert and are filled later by GravaFiltroFabrica.
            campos.prepend({QStringLiteral("cdFiltroBasico"), chave});
            fabSQLFirebird.SQLInsert(w, kTabelaFiltro, campos);
            t.Commit();
        } catch (const EvdConflitoGravacao&) {
            // Another station of the same user created the row a moment ago: read that one.
        }
        // The select runs again both after a successful insert and after a write conflict, so
        // either way the data comes from the stored row. The SQL list is replaced here, because
        // appending with << would leave two SELECT statements in it.
        q.Close();
        q.SQL() = QStringList{sql};
        q.Open();
    }
    TFiltroFabrica f;
    // If the row still cannot be seen, the caller gets a default filter instead of an error.
    if (q.IsEmpty()) return f;
    f.dias = textoCampo(q, "dias");
    // Dates are tested for NULL first, so an empty column leaves the member at its default instead
    // of converting a missing value.
    if (!q.FieldByName(QStringLiteral("dtInicial")).IsNull()) f.inicial = q.FieldByName(QStringLiteral("dtInicial")).AsDate();
    if (!q.FieldByName(QStringLiteral("dtFinal")).IsNull()) f.final = q.FieldByName(QStringLiteral("dtFinal")).AsDate();
    f.cdEntidade = textoCampo(q, "cdEntidade");
    f.cdRacao = textoCampo(q, "cdRacao");
    f.ativo = textoCampo(q, "Ativo");
    f.cdGrupoRacao = textoCampo(q, "cdGrupoRacao");
    f.cdNucleo = textoCampo(q, "cdNucleo");
    f.NucleoAtivo = textoCampo(q, "NucleoAtivo");
    f.cdGrupoNucleo = textoCampo(q, "cdGrupoNucleo");
    f.cdIngrediente = textoCampo(q, "cdIngrediente");
    f.IngredienteAtivo = textoCampo(q, "IngredienteAtivo");
    f.cdGrupoIngrediente = textoCampo(q, "cdGrupoIngrediente");
    f.cdFuncionario = textoCampo(q, "cdFuncionario");
    return f;
}

// Overwrites the whole stored filter, so the caller must pass a complete one: a field left empty
// is written as NULL and erases what was there. The Tipo column is not part of TFiltroFabrica and
// keeps its value. Codes are normalised on the way, so "007" is read back as "7" and "0" as empty.
void GravaFiltroFabrica(TvdConnection& conexao, const QString& cdEmpresa, const QString& cdUsuario, const TFiltroFabrica& f) {
    LeFiltroFabrica(conexao, cdEmpresa, cdUsuario);  // the row exists
    // Opened after the read above, which may have run and committed its own transaction for the
    // insert; the update therefore stands alone in this one.
    TEscopoTransacao t(conexao);
    TvdQuery q(&conexao);
    // An invalid date stands for an open end of the period and is stored as NULL.
    const auto data = [](const QDate& d) { return d.isValid() ? fabSQLFirebird.getFormatedDate(d) : QStringLiteral("NULL"); };
    // Flags are one character wide: the first letter after trimming is stored, so "Sim" becomes S,
    // and blank text becomes NULL.
    const auto flag = [](const QString& v) { return v.trimmed().isEmpty() ? QStringLiteral("NULL") : TextoSQL(v.trimmed().left(1)); };
    fabSQLFirebird.SQLUpdate(q, kTabelaFiltro,
                             {{QStringLiteral("dtInicial"), data(f.inicial)},
                              {QStringLiteral("dtFinal"), data(f.final)},
                              {QStringLiteral("dias"), positivo(f.dias) ? chaveOuNulo(f.dias) : QStringLiteral("NULL")},
                              {QStringLiteral("Ativo"), flag(f.ativo)},
                              {QStringLiteral("cdEntidade"), chaveOuNulo(f.cdEntidade)},
                              {QStringLiteral("cdRacao"), chaveOuNulo(f.cdRacao)},
                              {QStringLiteral("cdIngrediente"), chaveOuNulo(f.cdIngrediente)},
                              {QStringLiteral("cdNucleo"), chaveOuNulo(f.cdNucleo)},
                              {QStringLiteral("IngredienteAtivo"), flag(f.IngredienteAtivo)},
                              {QStringLiteral("NucleoAtivo"), flag(f.NucleoAtivo)},
                              {QStringLiteral("cdGrupoIngrediente"), chaveOuNulo(f.cdGrupoIngrediente)},
                              {QStringLiteral("cdGrupoNucleo"), chaveOuNulo(f.cdGrupoNucleo)},
                              {QStringLiteral("cdGrupoRacao"), chaveOuNulo(f.cdGrupoRacao)},
                              {QStringLiteral("cdFuncionario"), chaveOuNulo(f.cdFuncionario)}},
                             chaveFiltro(cdEmpresa, cdUsuario));
    t.Commit();
}

// Empties the row instead of deleting it, so its key and its farm and user pair survive for the
// next LeFiltroFabrica. A column added to the filter must be listed here too, or clearing would
// leave its old value behind.
void LimpaFiltroFabrica(TvdConnection& conexao, const QString& cdEmpresa, const QString& cdUsuario) {
    TEscopoTransacao t(conexao);
    TvdQuery q(&conexao);
    TCamposSQL campos;
    // "Tipo" holds the sale kind the other screens keep here: cleared with the rest.
    for (const char* c : {"dtInicial", "dtFinal", "dias", "Ativo", "cdEntidade", "cdRacao", "cdIngrediente", "cdNucleo",
                          "IngredienteAtivo", "NucleoAtivo", "Tipo", "cdGrupoIngrediente", "cdGrupoNucleo", "cdGrupoRacao",
                          "cdFuncionario"})
        campos.append({QString::fromLatin1(c), QStringLiteral("NULL")});
    fabSQLFirebird.SQLUpdate(q, kTabelaFiltro, campos, chaveFiltro(cdEmpresa, cdUsuario));
    t.Commit();
}

// Builds the caption that describes the active filter: period, activity, product, group and
// entity, joined by a dash. For item 2 with all of them set it reads like "period  -  Somente
// Ingredientes Ativos  -  Ingrediente: X  -  Grupo: Y  -  Fornecedor: Z". Names are looked up by
// code, and a code with no record drops its piece instead of showing a bare label. Items 2 and 22
// call the entity a supplier, while 3, 14 and 23 call it a customer.
QString TextoFiltroFabrica(TvdConnection& c, int item, const TFiltroFabrica& f, const QString& periodo) {
    QStringList pecas;
    // 1. activity
    if (entre(item, {2, 3}) && f.IngredienteAtivo == QLatin1String("S")) pecas << Traduz(QStringLiteral("Somente Ingredientes Ativos"));
    // Stock adjustments have no activity flag of their own: the caption takes IngredienteAtivo to
    // mean active employees for this item.
    if (item == ItemFabrica::Acerto && f.IngredienteAtivo == QLatin1String("S"))
        pecas << Traduz(QStringLiteral("Somente Funcionários Ativos"));
    if (entre(item, {11, 12, 14}) && f.NucleoAtivo == QLatin1String("S")) pecas << Traduz(QStringLiteral("Somente Núcleos Ativos"));
    if (entre(item, {22, 23, 24, 26}) && f.ativo == QLatin1String("S")) pecas << Traduz(QStringLiteral("Somente Rações Ativas"));
    // 2. product
    QString nome;
    // The item test comes first so that && skips the lookup for other items. nome is shared by the
    // later tests, and each one assigns it before using it, so no piece can show a name left from
    // an earlier one.
    if (entre(item, {1, 2, 3}) && !(nome = nomePorCodigo(c, "efabIngrediente", "nmIngrediente", "cdIngrediente", f.cdIngrediente)).isEmpty())
        pecas << Traduz(QStringLiteral("Ingrediente: ")) + nome;
    if (item == ItemFabrica::Acerto && positivo(f.cdFuncionario)) {
        // The employee table depends on the installation, with emrFuncionario as the default. A
        // table name cannot be quoted like a value, so it goes through ExigeIdentificadorSQL
        // before being joined to the SQL.
        const QString tabela = ExigeIdentificadorSQL(fabTabelaFuncionario.isEmpty() ? QStringLiteral("emrFuncionario") : fabTabelaFuncionario);
        nome = valorUnico(c, QStringLiteral("SELECT nmFuncionario FROM ") + tabela + QStringLiteral(" WHERE cdFuncionario = ") +
                                 chaveOuNulo(f.cdFuncionario));
        if (!nome.isEmpty()) pecas << Traduz(QStringLiteral("Funcionário: ")) + nome;
    }
    if (entre(item, {11, 12, 14}) && !(nome = nomePorCodigo(c, "efabNucleo", "nmNucleo", "cdNucleo", f.cdNucleo)).isEmpty())
        pecas << Traduz(QStringLiteral("Núcleo: ")) + nome;
    if (entre(item, {21, 22, 23, 24, 26}) && !(nome = nomePorCodigo(c, "efabRacao", "nmRacao", "cdRacao", f.cdRacao)).isEmpty())
        pecas << Traduz(QStringLiteral("Ração: ")) + nome;
    // 3. group
    QString grupo;
    if (entre(item, {2, 3})) grupo = nomePorCodigo(c, "efabGrupoIngrediente", "nmGrupoIngrediente", "cdGrupoIngrediente", f.cdGrupoIngrediente);
    // Nuclei have no group table of their own: their group code points into efabGrupoRacao, as it
    // does in the join made by lancamentos. The three item lists do not overlap, so at most one of
    // these lines sets grupo.
    if (entre(item, {11, 12, 14})) grupo = nomePorCodigo(c, "efabGrupoRacao", "nmGrupoRacao", "cdGrupoRacao", f.cdGrupoNucleo);
    if (entre(item, {22, 23, 24, 26})) grupo = nomePorCodigo(c, "efabGrupoRacao", "nmGrupoRacao", "cdGrupoRacao", f.cdGrupoRacao);
    if (!grupo.isEmpty()) pecas << Traduz(QStringLiteral("Grupo: ")) + grupo;
    // 4. entity
    if (entre(item, {2, 3, 14, 22, 23}) && !(nome = nomePorCodigo(c, "evdEntidade", "nmEntidade", "cdEntidade", f.cdEntidade)).isEmpty())
        pecas << Traduz(entre(item, {2, 22}) ? QStringLiteral("Fornecedor: ") : QStringLiteral("Cliente: ")) + nome;
    const QString sep = QStringLiteral("  -  ");
    // Added last but placed first, so the period leads the caption whatever else is present. Items
    // 1, 11, 21 and 24 do not show it even when the caller passes one.
    if (!entre(item, {1, 11, 21, 24}) && !periodo.isEmpty()) pecas.prepend(periodo);
    return pecas.join(sep);
}

namespace {

// Reuses a query that may still be open: it closes it, replaces the whole SQL text so nothing of
// the former statement remains, and opens it again.
void abre(TvdQuery& q, const QStringList& sql) {
    q.Close();
    q.SQL() = sql;
    q.Open();
}

// Ration (kind word "Racao") or nucleus ("Nucleo") launches of one kind of the current farm.
void lancamentos(TvdQuery& q, const QString& palavra, const QString& tipo, const QString& cdProduto, const QString& cdGrupo,
                 const QString& cdEntidade, bool ativos, const QDate& inicio, const QDate& fim) {
    // The kind word completes table and column names throughout, so it must be exactly "Racao" or
    // "Nucleo": "Racao" gives efabLancamentoRacao, cdRacao, nmRacao and qtRacao.
    const QString t = QStringLiteral("efabLancamento") + palavra;
    // Adds display columns to the raw row. A missing or zero total is computed from quantity and
    // unit price: -500 at 1.20 gives 600, since ABS removes the sign of outgoing quantities. The
    // name shown is the other farm's when cdOutraEmpresa is set, otherwise the entity's. One arg
    // call fills every %1.
    QStringList l{QStringLiteral("SELECT L.*, P.nm%1, G.nmGrupoRacao, N.nuNota, "
                                 "IIF(L.cdOutraEmpresa IS NULL, E.nmEntidade, OE.nmEmpresa) AS nmEntidade, "
                                 "IIF(L.vlTotal IS NULL OR L.vlTotal = 0, ABS(L.qt%1 * L.vlUnitario), L.vlTotal) AS vlTotalF, "
                                 "ABS(L.qt%1) AS qt%1F")
                      .arg(palavra)};
    if (palavra == QLatin1String("Nucleo"))  // the nucleus table has no other farm
        l[0].replace(QStringLiteral("IIF(L.cdOutraEmpresa IS NULL, E.nmEntidade, OE.nmEmpresa)"), QStringLiteral("E.nmEntidade"));
    // The product and its per-farm record are inner joins, so a launch whose product is not
    // registered for the same farm does not appear. Group, invoice and entity are left joins,
    // because a launch may lack any of them and must still be listed.
    l << QStringLiteral("FROM ") + t + QStringLiteral(" L") << QStringLiteral("INNER JOIN efab%1 P ON P.cd%1 = L.cd%1").arg(palavra)
      << QStringLiteral("INNER JOIN efabTipo%1 TP ON TP.cd%1 = L.cd%1 AND TP.cdEmpresa = L.cdEmpresa").arg(palavra)
      << QStringLiteral("LEFT JOIN efabGrupoRacao G ON G.cdGrupoRacao = P.cdGrupoRacao")
      << QStringLiteral("LEFT JOIN evdNota N ON N.cdNota = L.cdNota") << QStringLiteral("LEFT JOIN evdEntidade E ON E.cdEntidade = L.cdEntidade");
    // This join supplies the OE alias used by the name column. It must be left out in exactly the
    // case where that column was rewritten above; if the two conditions differ, the SQL refers to
    // an alias that does not exist.
    if (palavra != QLatin1String("Nucleo"))
        l << QStringLiteral("LEFT JOIN ") + ExigeIdentificadorSQL(fabTabelaEmpresa.isEmpty() ? QStringLiteral("efabEmpresa") : fabTabelaEmpresa) +
                 QStringLiteral(" OE ON OE.cdEmpresa = L.cdOutraEmpresa");
    // The alias is glued to the text of FiltroEmpresa, so that text must begin with a column name.
    // The qualifier is needed because the per-farm product table also has cdEmpresa.
    l << QStringLiteral("WHERE L.") + FiltroEmpresa() << QStringLiteral("AND L.flTipoLancamento = ") + TextoSQL(tipo);
    // Ration production lists positive keys alone; rows keyed zero or below are hidden. Nucleus
    // production and the purchases and sales have no such condition.
    if (tipo == QLatin1String("P") && palavra == QLatin1String("Racao")) l << QStringLiteral("AND L.cdLancamentoRacao > 0");
    if (positivo(cdProduto)) l << QStringLiteral("AND L.cd%1 = ").arg(palavra) + chaveOuNulo(cdProduto);
    // One column serves both kinds, since nuclei are grouped through cdGrupoRacao as well.
    if (positivo(cdGrupo)) l << QStringLiteral("AND P.cdGrupoRacao = ") + chaveOuNulo(cdGrupo);
    if (positivo(cdEntidade)) l << QStringLiteral("AND L.cdEntidade = ") + chaveOuNulo(cdEntidade);
    // Activity is taken from the per-farm record TP, so the same product can be active on one farm
    // and inactive on another.
    if (ativos) l << QStringLiteral("AND TP.flSituacao = 'A'");
    // Both limits are inclusive and independent: an invalid date simply leaves that end of the
    // period open.
    if (inicio.isValid()) l << QStringLiteral("AND L.dtLancamento >= ") + fabSQLFirebird.getFormatedDate(inicio);
    if (fim.isValid()) l << QStringLiteral("AND L.dtLancamento <= ") + fabSQLFirebird.getFormatedDate(fim);
    // Newest first; the key breaks ties, so launches of the same day keep a stable order with the
    // latest key on top.
    l << QStringLiteral("ORDER BY L.dtLancamento DESC, L.cdLancamento%1 DESC").arg(palavra);
    abre(q, l);
}

}  // namespace

// Opens in q the list shown for an item, applying the parts of the filter that item supports. The
// period comes as separate arguments and not from f.inicial and f.final, so the caller must work
// it out beforehand; registrations and formulas ignore it. On return q is open on the list, or
// closed when the item has none.
void AbreListaFabrica(TvdQuery& q, int item, bool fazenda, const TFiltroFabrica& f, const QDate& inicio, const QDate& fim) {
    // Just "S" restricts a list to active records; "N" and blank both show everything.
    const bool ingAtivos = f.IngredienteAtivo == QLatin1String("S"), nucAtivos = f.NucleoAtivo == QLatin1String("S"),
               racAtivas = f.ativo == QLatin1String("S");
    switch (item) {
        case ItemFabrica::FormulaNucleo:
        case ItemFabrica::Nucleo:
            fabSQLFirebird.SelecionaNucleos(q, f.cdNucleo, f.cdGrupoNucleo, QStringLiteral("N.nmNucleo"), nucAtivos);
            break;
        case ItemFabrica::FormulaRacao:
            fabSQLFirebird.SelecionaRacoesAtivas(q, QStringLiteral("P"), racAtivas, QStringLiteral("N"), f.cdGrupoRacao, f.cdRacao);
            break;
        case ItemFabrica::Racao:
            fabSQLFirebird.SelecionaRacoesAtivas(q, {}, racAtivas, QStringLiteral("N"), f.cdGrupoRacao, f.cdRacao);
            // In farm mode the result opened just above is replaced, so the columns in q come from
            // the herd query and can differ from those of a standalone mill.
            if (fazenda) {
                // The farm lists its rations as the herd registration does.
                QStringList sql;
                // This helper fills a list of SQL lines instead of opening the query, which is why
                // abre has to run it afterwards.
                mrSQLFirebird.RetornaRacoes(sql, {}, f.cdRacao, f.cdGrupoRacao, QStringLiteral("N"), racAtivas ? QStringLiteral("A") : QString());
                abre(q, sql);
            }
            break;
        case ItemFabrica::CompraIngrediente:
        case ItemFabrica::VendaIngrediente:
            fabSQLFirebird.SelecionaLancamentosIngrediente(q, {}, inicio, fim, f.cdIngrediente, f.cdGrupoIngrediente, f.cdEntidade,
                                                           item == ItemFabrica::CompraIngrediente ? QStringLiteral("C") : QStringLiteral("V"),
                                                           {}, QStringLiteral("T"), QStringLiteral("D"), ingAtivos);
            break;
        case ItemFabrica::CompraRacao:
        case ItemFabrica::VendaRacao:
            lancamentos(q, QStringLiteral("Racao"), item == ItemFabrica::CompraRacao ? QStringLiteral("C") : QStringLiteral("V"), f.cdRacao,
                        f.cdGrupoRacao, f.cdEntidade, racAtivas, inicio, fim);
            break;
        case ItemFabrica::ProducaoRacao:
            // Production has no supplier or customer, so the entity is passed empty and an entity
            // code left in the filter from another item does not hide rows.
            lancamentos(q, QStringLiteral("Racao"), QStringLiteral("P"), f.cdRacao, f.cdGrupoRacao, {}, racAtivas, inicio, fim);
            break;
        case ItemFabrica::ProducaoNucleo:
            lancamentos(q, QStringLiteral("Nucleo"), QStringLiteral("P"), f.cdNucleo, f.cdGrupoNucleo, {}, nucAtivos, inicio, fim);
            break;
        case ItemFabrica::VendaNucleo:
            lancamentos(q, QStringLiteral("Nucleo"), QStringLiteral("V"), f.cdNucleo, f.cdGrupoNucleo, f.cdEntidade, nucAtivos, inicio, fim);
            break;
        case ItemFabrica::Acerto:
            fabSQLFirebird.SelecionaAcertosEstoque(q, f.cdFuncionario, inicio, fim);
            break;
        case ItemFabrica::Ingrediente:
            fabSQLFirebird.SelecionaIngredientes(q, {}, QStringLiteral("N"), f.cdIngrediente, f.cdGrupoIngrediente, false);
            break;
        case ItemFabrica::Entidade:
            // Entities marked 'I' sort to the end and every other status comes first, then by name
            // regardless of case. The left joins keep entities without a municipality or state.
            abre(q, {QStringLiteral("SELECT E.cdEntidade, E.nmEntidade, E.flSituacao, M.nmMunicipio, U.Sigla FROM evdEntidade E"),
                     QStringLiteral("LEFT JOIN evdMunicipio M ON M.cdMunicipio = E.cdMunicipio LEFT JOIN evdUF U ON U.cdUF = M.cdUF"),
                     QStringLiteral("ORDER BY IIF(E.flSituacao = 'I', 1, 0), UPPER(E.nmEntidade)")});
            break;
        // The braces are required: tabela is initialised inside this case, and C++ does not allow
        // a jump to a later case label past that initialisation in the same scope.
        case ItemFabrica::Funcionario: {
            const QString tabela =
                ExigeIdentificadorSQL(fabTabelaFuncionario.isEmpty() ? QStringLiteral("emrFuncionario") : fabTabelaFuncionario);
            abre(q, {QStringLiteral("SELECT * FROM ") + tabela + QStringLiteral(" WHERE ") + FiltroEmpresa() +
                     QStringLiteral(" ORDER BY flSituacao, UPPER(nmFuncionario)")});
            break;
        }
        case ItemFabrica::Contas:
            mrSQLFirebird.RetornaContasFinanceiras(q);
            break;
        case ItemFabrica::Municipio:
            abre(q, {QStringLiteral("SELECT M.cdMunicipio, M.nmMunicipio, U.Sigla FROM evdMunicipio M LEFT JOIN evdUF U ON U.cdUF = M.cdUF "
                                    "ORDER BY M.nmMunicipio")});
            break;
        case ItemFabrica::Estado:
            abre(q, {QStringLiteral("SELECT cdUF, nmUF, Sigla FROM evdUF ORDER BY nmUF")});
            break;
        case ItemFabrica::Pais:
            abre(q, {QStringLiteral("SELECT cdPais, nmPais FROM evdPais ORDER BY nmPais")});
            break;
        case ItemFabrica::ItemQualidade:
            abre(q, {QStringLiteral("SELECT cdItemQualidade, nmItemQualidade, nmUnidade FROM efabItemQualidade ORDER BY nmItemQualidade")});
            break;
        default:
            // Closing the query keeps the rows of the previously selected item from staying on
            // screen under an item that has no list.
            q.Close();
            break;
    }
}

// Translates an item and the filter into report parameters. Ids outside 1 to 30 and the stock
// adjustment return the default structure without setting valido, so the caller should check that
// field before using the others.
TRelatorioFabrica RelatorioFabrica(int item, const TFiltroFabrica& f) {
    TRelatorioFabrica r;
    if (item < 1 || item > 30 || item == ItemFabrica::Acerto) return r;
    r.valido = true;
    r.entidade = f.cdEntidade;
    if (item <= 10) {
        r.flagTabela = QStringLiteral("I");
        r.itemRelatorio = item;
        r.produto = f.cdIngrediente;
        r.grupo = f.cdGrupoIngrediente;
        r.ativo = f.IngredienteAtivo;
    } else if (item <= 20) {
        r.flagTabela = QStringLiteral("N");
        // Ingredient and nucleus items keep their full number here, so 12 stays 12; the ration
        // branch below is the one that renumbers.
        r.itemRelatorio = item;
        r.produto = f.cdNucleo;
        r.grupo = f.cdGrupoRacao;
        r.ativo = f.NucleoAtivo;
    } else {
        r.flagTabela = QStringLiteral("R");
        // Rations are renumbered by their last digit: 22 becomes 2, 23 becomes 3 and 26 becomes 6.
        // Items 24 and 25 are exceptions that map to 1 and 4, so 21 and 24 share the same report
        // number.
        r.itemRelatorio = item == 24 ? 1 : item == 25 ? 4 : item % 10;
        r.produto = f.cdRacao;
        r.grupo = f.cdGrupoRacao;
        r.ativo = f.ativo;
    }
    return r;
}

// Decides whether the selected row may be changed or deleted. An empty string means yes; any other
// result is the message to show, and the caller must then stop. alterar picks between the change
// and delete wording and does not affect the decision. Items without a case are not restricted
// here.
QString GuardaFabrica(int item, const TLinhaFabrica& l, bool alterar) {
    switch (item) {
        case ItemFabrica::Contas: {
            // Level "3" marks the financial accounts themselves; every other level is treated as a
            // group heading and refused.
            if (l.identacao != QLatin1String("3"))
                return Traduz(QStringLiteral("Você só pode alterar/excluir as contas financeiras.\r\rOs grupos de contas (registros em azul) não "
                                             "podem ser alterados/excluídos."));
            bool ok = false;
            const int conta = l.cdConta.toInt(&ok);
            // Accounts numbered up to 19 are fixed, so 19 is refused and 20 is allowed. A code
            // that is not a number passes this check. The account type only selects whether the
            // message speaks of income or expense.
            if (ok && conta <= 19)
                return SubstituiParametros(Traduz(l.tipo == QLatin1String("E")
                                                      ? QStringLiteral("A receita \"%p\" é fixa e não pode ser alterada / excluída.")
                                                      : QStringLiteral("A despesa \"%p\" é fixa e não pode ser alterada / excluída.")),
                                           {l.nmConta});
            return {};
        }
        case ItemFabrica::ProducaoRacao:
            if (l.flGeradoAutomatico == QLatin1String("S"))
                return Traduz(QStringLiteral("Esta produção não pode ser alterada/excluída porque foi gerada automaticamente por um "
                                             "lançamento de saída."));
            return {};
        case ItemFabrica::CompraIngrediente:
            // A filled origin means the purchase was created by a sale on another farm. It must be
            // undone from that side, otherwise the two farms would disagree; the message names the
            // farm through nmEntidade.
            if (l.cdOrigemLancamento.isEmpty()) return {};
            return SubstituiParametros(
                Traduz(alterar ? QStringLiteral("Essa compra de ingrediente foi gerada automaticamente pela venda a partir de outra granja do "
                                                "Mirel: \"%p\".\r\rPara alterar essa compra, você precisa entrar na outra granja e excluir a "
                                                "venda do ingrediente.")
                               : QStringLiteral("Essa compra de ingrediente foi gerada automaticamente pela venda a partir de outra granja do "
                                                "Mirel: \"%p\".\r\rPara excluir essa compra, você precisa entrar na outra granja e excluir a "
                                                "venda do ingrediente.")),
                {l.nmEntidade});
        case ItemFabrica::CompraRacao:
            if (l.cdOrigemLancamento.isEmpty()) return {};
            return SubstituiParametros(
                Traduz(alterar ? QStringLiteral("Essa compra de ração foi gerada automaticamente pela venda a partir de outra granja do Mirel: "
                                                "\"%p\".\r\rPara alterar essa compra, você precisa entrar na outra granja e alterar a venda "
                                                "da ração.")
                               : QStringLiteral("Essa compra de ração foi gerada automaticamente pela venda a partir de outra granja do Mirel: "
                                                "\"%p\".\r\rPara excluir essa compra, você precisa entrar na outra granja e excluir a venda "
                                                "da ração.")),
                {l.nmEntidade});
        case ItemFabrica::Ingrediente:
        case ItemFabrica::Racao:
            // Predefined records carry "S" here and are locked; a blank or any other value marks a
            // record the user may edit.
            if (l.flIntegradora != QLatin1String("S")) return {};
            return Traduz(alterar ? QStringLiteral("Você não pode alterar o registro selecionado.\r\rOs dados pré-definidos no Mirel não "
                                                   "podem ser alterados/excluídos.")
                                  : QStringLiteral("Você não pode excluir o registro selecionado.\r\rOs dados pré-definidos no Mirel não "
                                                   "podem ser alterados/excluídos."));
        default:
            return {};
    }
}

QString TextoRacaoSemFormula(const QString& nmRacao) {
    // The text is translated while it still holds %s, because the translation is looked up by that
    // fixed phrase; the name is put in afterwards, trimmed and in capitals.
    return Traduz(QStringLiteral("%s\r\rEsta ração não tem fórmula")).replace(QStringLiteral("%s"), nmRacao.trimmed().toUpper());
}

// Saves the general, purchase, production, sale and stock settings of a farm; the cost settings
// belong to GravaCustosFabrica. All columns are written each time, so c must be fully loaded. The
// function does not compare old and new values: the caller says through the two flags whether a
// log entry is due. Update and log share one transaction.
void GravaConfiguracaoFabrica(TvdConnection& conexao, const QString& cdEmpresa, const QString& cdUsuario, const QString& form,
                              const TConfiguracaoFabrica& c, bool producaoMudou, bool estoqueMudou) {
    TEscopoTransacao t(conexao);
    TvdQuery q(&conexao);
    const auto texto = [](const QString& v) { return v.trimmed().isEmpty() ? QStringLiteral("NULL") : TextoSQL(v.trimmed()); };
    const auto flag = [](bool v) { return TextoSQL(sn(v)); };
    bool ok = false;
    const double variacao = QString(c.PercVariacaoCompra).replace(QLatin1Char(','), QLatin1Char('.')).trimmed().toDouble(&ok);
    fabSQLFirebird.SQLUpdate(q, QStringLiteral("efabConfig"),
                             {{QStringLiteral("nuDecimaisValor"), texto(c.DecimaisValor)},
                              {QStringLiteral("nuDecimaisQtdade"), texto(c.DecimaisQtdade)},
                              {QStringLiteral("flProduzRacaoPeloConsumo"), flag(c.ProduzRacaoPeloConsumo)},
                              {QStringLiteral("flUtilizaNucleo"), flag(c.UtilizaNucleo)},
                              {QStringLiteral("flVendeI"), flag(c.VendeIngrediente)},
                              {QStringLiteral("flVendeR"), flag(c.VendeRacao)},
                              {QStringLiteral("flVendeN"), flag(c.VendeNucleo)},
                              {QStringLiteral("flControlaQualidade"), flag(c.ControlaQualidade)},
                              {QStringLiteral("flControlaRastreabilidade"), flag(c.ControlaRastreabilidade)},
                              {QStringLiteral("vlPercVariacaoCompra"), NumeroSQL(ok ? variacao : 0.0, 4)},
                              {QStringLiteral("VLPEVENDAI"), NumeroSQL(c.PeVendaIngrediente, 4)},
                              {QStringLiteral("VLPEVENDAR"), NumeroSQL(c.PeVendaRacao, 4)},
                              {QStringLiteral("VLPEVENDAN"), NumeroSQL(c.PeVendaNucleo, 4)},
                              {QStringLiteral("flMostraValor"), texto(c.MostraValor)},
                              {QStringLiteral("flSugerirCusto"), texto(c.SugerirCusto)},
                              {QStringLiteral("flControlaEstoqueI"), flag(c.ControlaEstoqueIngrediente)},
                              {QStringLiteral("flControlaEstoqueR"), flag(c.ControlaEstoqueRacao)},
                              {QStringLiteral("flControlaEstoqueN"), flag(c.ControlaEstoqueNucleo)}},
                             {{QStringLiteral("cdEmpresa"), ListaSQL::Codigo(cdEmpresa)}});
    const auto log = [&](const QString& informacao) {
        GravaLog(conexao, cdEmpresa, informacao, {}, {}, QStringLiteral("efabConfig"), form, QStringLiteral("C"), cdUsuario);
    };
    if (producaoMudou) log(QStringLiteral("flProduzRacaoPeloConsumo=") + sn(c.ProduzRacaoPeloConsumo));
    // One entry records all three stock flags even if a single one changed, for example
    // "flControlaEstoqueI=S;flControlaEstoqueR=N;flControlaEstoqueN=N".
    if (estoqueMudou)
        log(QStringLiteral("flControlaEstoqueI=") + sn(c.ControlaEstoqueIngrediente) + QStringLiteral(";flControlaEstoqueR=") +
            sn(c.ControlaEstoqueRacao) + QStringLiteral(";flControlaEstoqueN=") + sn(c.ControlaEstoqueNucleo));
    t.Commit();
}

// Uses the configured message when there is one and the built-in sentence otherwise. The field
// label is translated before it replaces %p, so callers pass the untranslated label.
QString MensagemCampoPreenchido(const QString& campo) {
    const QString texto = msg_eCampoPreenchido.isEmpty() ? QStringLiteral("O campo \"%p\" deve ser preenchido.") : msg_eCampoPreenchido;
    return SubstituiParametros(texto, {Traduz(campo)});
}

// Saves how costs are calculated. The number of months is mandatory, while the months for extra
// costs are optional and become NULL when blank or unreadable. The method is stored as U or P, and
// anything other than "U" counts as P.
void GravaCustosFabrica(TvdConnection& conexao, const QString& cdEmpresa, const TConfiguracaoFabrica& c) {
    bool ok = false;
    const int meses = c.MesesCusto.trimmed().toInt(&ok);
    // Checked before the transaction opens, so a refused value leaves the database untouched. "12"
    // passes; an empty field, "abc" and "1,5" raise the error.
    if (!ok || c.MesesCusto.trimmed().isEmpty()) throw EvdErro(MensagemCampoPreenchido(QStringLiteral("Qtde. meses")));
    bool okExtras = false;
    const int extras = c.MesesCustosExtras.trimmed().toInt(&okExtras);
    TEscopoTransacao t(conexao);
    TvdQuery q(&conexao);
    fabSQLFirebird.SQLUpdate(q, QStringLiteral("efabConfig"),
                             {{QStringLiteral("flUsaCustosExtras"), TextoSQL(sn(c.UsaCustosExtras))},
                              {QStringLiteral("flCusto"), TextoSQL(c.MetodoCusto == QLatin1String("U") ? QStringLiteral("U") : QStringLiteral("P"))},
                              {QStringLiteral("xMesesCustosExtras"), okExtras ? NumeroSQL(extras, 0) : QStringLiteral("NULL")},
                              {QStringLiteral("xMesesCusto"), NumeroSQL(meses, 0)}},
                             {{QStringLiteral("cdEmpresa"), ListaSQL::Codigo(cdEmpresa)}});
    t.Commit();
}

// This setting lives in the farm's own table, emrEmpresa, not with the mill settings. A log entry
// is written on every call, without checking for a real change, so callers should call it when the
// value has changed.
void GravaConsumoRacaoPelaCompra(TvdConnection& conexao, const QString& cdEmpresa, const QString& cdUsuario, const QString& form,
                                 bool consumo) {
    TEscopoTransacao t(conexao);
    TvdQuery q(&conexao);
    fabSQLFirebird.SQLUpdate(q, QStringLiteral("emrEmpresa"), {{QStringLiteral("flConsumoRacaoPelaCompra"), TextoSQL(sn(consumo))}},
                             {{QStringLiteral("cdEmpresa"), ListaSQL::Codigo(cdEmpresa)}});
    GravaLog(conexao, cdEmpresa, QStringLiteral("flConsumoRacaoPelaCompra=") + sn(consumo), {}, {}, QStringLiteral("efabConfig"), form,
             QStringLiteral("C"), cdUsuario);
    t.Commit();
}

void GravaNomeFabrica(TvdConnection& conexao, const QString& cdEmpresa, const QString& nome) {
    // A name made only of spaces counts as missing and is refused before any transaction is
    // opened.
    if (nome.trimmed().isEmpty()) throw EvdErro(MensagemCampoPreenchido(QStringLiteral("Nome da Fábrica")));
    TEscopoTransacao t(conexao);
    TvdQuery q(&conexao);
    fabSQLFirebird.SQLUpdate(q, QStringLiteral("efabEmpresa"), {{QStringLiteral("nmEmpresa"), TextoSQL(nome.trimmed())}},
                             {{QStringLiteral("cdEmpresa"), ListaSQL::Codigo(cdEmpresa)}});
    t.Commit();
    // Runs after the commit, so the name held by the running application changes only once the new
    // one is stored; an exception in the update leaves the old name in both places.
    vdAplicacao.SetNomeEmpresa(nome.trimmed());
}
