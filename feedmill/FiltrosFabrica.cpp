/*
 * Maps numeric list ids and product kind letters to the columns, captions, order letters and
 * templates used by the mill's filters and reports, and saves a grid filter to the database. The
 * report functions are tables over the same ids: ConfiguracaoRelFabrica lists the options, and the
 * position of the chosen one comes back as ordem or tipo to ModeloRelFabrica and
 * LetraOrdemRelFabrica. Adding or reordering an option therefore means changing these functions
 * together. A report id without an entry gives an empty result, while an unlisted kind letter
 * falls back to the ration columns.
 */
#include "feedmill/FiltrosFabrica.h"

#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/sql/listas/LiteraisLista.h"
#include "data/feedmill/fabSQLFirebird.h"

#include <algorithm>
#include <initializer_list>

namespace {

bool entre(int id, std::initializer_list<int> ids) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// A positive whole code, else NULL: nothing the user typed reaches the statement as text.
QString codigoOuNulo(const QString& v) {
    bool ok = false;
    // The whole text must be a number, so "12a", "0", "-3" and an empty box all give NULL. The
    // result is rebuilt from n, so " 007 " is written as 7.
    const qint64 n = v.trimmed().toLongLong(&ok);
    return ok && n > 0 ? QString::number(n) : QStringLiteral("NULL");
}

const QList<TOrdemRelFabrica> kCodigoNomeGrupo{
    {QStringLiteral("&Código"), QStringLiteral("C")}, {QStringLiteral("&Nome"), QStringLiteral("N")}, {QStringLiteral("&Grupo"), QStringLiteral("G")}};
// The position here is the tipo that ModeloRelFabrica uses to index the production templates, so
// both must keep the same order.
const QStringList kTiposProducao{QStringLiteral("&Diário"), QStringLiteral("A&grupado"), QStringLiteral("A&grupado mostrando os ingredientes")};

}  // namespace

TColunasFiltroFabrica ColunasFiltroFabrica(QChar tipo) {
    switch (tipo.toUpper().unicode()) {
    case 'I':
        return {QStringLiteral("cdIngrediente"), QStringLiteral("IngredienteAtivo"), QStringLiteral("cdGrupoIngrediente"),
                QStringLiteral("Filtro de Movimentação de Ingrediente")};
    case 'N':
        return {QStringLiteral("cdNucleo"), QStringLiteral("NucleoAtivo"), QStringLiteral("cdGrupoNucleo"),
                QStringLiteral("Filtro de Movimentação de Núcleo")};
    case 'A':
        // The product slot holds the employee column for this kind, so GravaProdutoFiltroFabrica
        // writes the code in f.produto to cdFuncionario.
        return {QStringLiteral("cdFuncionario"), QStringLiteral("Ativo"), QStringLiteral("cdGrupoRacao"), QStringLiteral("Filtro de Acerto de Estoque")};
    // 'R' has no case of its own and lands here with every other letter.
    default:
        return {QStringLiteral("cdRacao"), QStringLiteral("Ativo"), QStringLiteral("cdGrupoRacao"), QStringLiteral("Filtro de Movimentação de Ração")};
    }
}

bool ListaComEntidadeFabrica(int id) { return entre(id, {2, 3, 4, 14, 22, 23}); }

QString RotuloEntidadeFabrica(int id) {
    if (entre(id, {2, 22})) return QStringLiteral("&Fornecedor");
    if (entre(id, {3, 14, 23})) return QStringLiteral("&Comprador");
    return {};
}

void GravaProdutoFiltroFabrica(TvdConnection& conexao, const QString& cdEmpresa, const QString& cdUsuario, int id, QChar tipo,
                               const TProdutoFiltroFabrica& f) {
    const TColunasFiltroFabrica c = ColunasFiltroFabrica(tipo);
    // Product, active flag and group are written on every save, so an emptied box stores NULL over
    // the earlier code instead of leaving it.
    TCamposSQL campos{{c.ativo, TextoSQL(f.ativo ? QStringLiteral("S") : QStringLiteral("N"))},
                      {c.produto, codigoOuNulo(f.produto)},
                      {QStringLiteral("Tipo"), TextoSQL(QString())},
                      {c.grupo, codigoOuNulo(f.grupo)}};
    // A list without supplier or buyer keeps the entity another list saved.
    if (ListaComEntidadeFabrica(id)) campos.append({QStringLiteral("cdEntidade"), codigoOuNulo(f.entidade)});
    TvdQuery q(&conexao);
    // Company and user select the row, so all lists of one user share it. Kinds 'A' and 'R' even
    // share the Ativo and cdGrupoRacao columns: saving one changes what the other finds there.
    fabSQLFirebird.SQLUpdate(q, QStringLiteral("efabFiltroBasico"), campos,
                             {{QStringLiteral("cdEmpresa"), ListaSQL::Codigo(cdEmpresa)}, {QStringLiteral("cdUsuario"), ListaSQL::Codigo(cdUsuario)}});
}

TConfigRelFabrica ConfiguracaoRelFabrica(int id) {
    TConfigRelFabrica c;
    // The default case returns a fresh struct instead of c, so valido stays false for an unknown
    // id and the caller can tell.
    c.valido = true;
    switch (id) {
    case 1:
        c.titulo = QStringLiteral("Listagem de Ingrediente");
        c.ordens = kCodigoNomeGrupo;
        c.produto = false;
        break;
    case 2:
    case 3:
        c.titulo = id == 2 ? QStringLiteral("Compra de Ingrediente") : QStringLiteral("Venda de Ingrediente");
        c.ordens = {{QStringLiteral("&Data"), QStringLiteral("D")},
                    {QStringLiteral("I&ngrediente"), QStringLiteral("I")},
                    {id == 2 ? QStringLiteral("&Fornecedor") : QStringLiteral("&Comprador"), QStringLiteral("E")}};
        break;
    case 6:
        c.titulo = QStringLiteral("Consumo de Ingrediente");
        c.tituloOrdem = QStringLiteral("Agrupar as informações por..");
        c.colunasOrdem = 2;
        // The grouped choice must stay in position 1, because ModeloRelFabrica picks the grouped
        // template of this id by ordem == 1 and ignores tipo.
        c.ordens = {{QStringLiteral("&Diário"), QStringLiteral("I")}, {QStringLiteral("A&grupado"), QStringLiteral("A")}};
        break;
    case 11:
    case 15:
        c.titulo = id == 11 ? QStringLiteral("Listagem de Fórmula de Núcleo") : QStringLiteral("Listagem de Núcleo");
        c.ordens = kCodigoNomeGrupo;
        if (id == 15) c.alturaExtra = 20;
        break;
    case 12:
    case 26:
        c.titulo = id == 12 ? QStringLiteral("Produção de Núcleo") : QStringLiteral("Produção de Ração");
        c.tituloOrdem = QStringLiteral("Agrupar as informações..");
        // Here ordens stays empty and the grouping is chosen through tipos, so
        // LetraOrdemRelFabrica returns no letter for 12 and 26.
        c.tipos = kTiposProducao;
        c.tipoAgrupamento = true;
        break;
    case 13:
        c.titulo = QStringLiteral("Consumo de Mistura");
        c.tituloOrdem = QStringLiteral("Agrupar as informações..");
        c.colunasOrdem = 2;
        c.ordens = {{QStringLiteral("&Diário"), QStringLiteral("M")}, {QStringLiteral("A&grupado"), QStringLiteral("A")}};
        break;
    case 14:
        c.titulo = QStringLiteral("Venda de Núcleo");
        c.ordens = {{QStringLiteral("&Data"), QStringLiteral("D")}, {QStringLiteral("&Núcleo"), QStringLiteral("M")},
                    {QStringLiteral("&Comprador"), QStringLiteral("E")}};
        break;
    case 21:
        c.titulo = QStringLiteral("Listagem de Ração");
        c.ordens = kCodigoNomeGrupo;
        c.alturaExtra = 20;
        break;
    case 22:
    case 23:
        c.titulo = id == 22 ? QStringLiteral("Compra de Ração") : QStringLiteral("Venda de Ração");
        c.ordens = {{QStringLiteral("&Data"), QStringLiteral("D")},
                    {QStringLiteral("&Ração"), QStringLiteral("R")},
                    {id == 22 ? QStringLiteral("&Fornecedor") : QStringLiteral("&Comprador"), QStringLiteral("E")}};
        break;
    case 24:
        c.titulo = QStringLiteral("Listagem de Fórmula de Ração");
        c.ordens = kCodigoNomeGrupo;
        break;
    default: return {};
    }
    // Set after the switch, because these two depend on the id alone. The plain listings 1, 15 and
    // 21 have no period and get the situation box; the formula listings 11 and 24 have neither.
    c.periodo = !entre(id, {1, 11, 15, 21, 24});
    c.situacao = entre(id, {1, 15, 21});
    return c;
}

QString ModeloRelFabrica(int id, int ordem, int tipo) {
    // ordem indexes the three-entry arrays below, so it is forced into 0 to 2: -1 reads the first
    // template and 5 the third.
    ordem = qBound(0, ordem, 2);
    switch (id) {
    case 1: return tipo == 1 ? QStringLiteral("fabIngredientesAgrupado.rtm") : QStringLiteral("fabIngredientes.rtm");
    case 2:
    case 3: {
        const QString base = QStringLiteral("fabIngrediente") + (id == 2 ? QStringLiteral("Compra") : QStringLiteral("Venda"));
        // Tested before ordem is used, so a sale of type 1 gives fabIngredienteVendaGroupGrupo.rtm
        // for every order.
        if (tipo == 1) return base + QStringLiteral("GroupGrupo.rtm");
        // The third suffix names the supplier for sales as well. TextoEntidadeRelFabrica provides
        // the buyer caption for that template.
        static const char* const sufixos[3] = {".rtm", "GroupIngrediente.rtm", "GroupFornecedor.rtm"};
        return base + QLatin1String(sufixos[ordem]);
    }
    case 6: return ordem == 1 ? QStringLiteral("qelIngredienteAbatimentoAgrupado.rtm") : QStringLiteral("qelIngredienteAbatimento.rtm");
    case 11:
    case 15: return tipo == 1 ? QStringLiteral("fabNucleoAgrupado.rtm") : QStringLiteral("fabNucleo.rtm");
    case 12: {
        static const char* const m[3] = {"fabNucleoProducao.rtm", "fabNucleoProducaoAgrupada.rtm", "fabNucleoProducaoIngredientes.rtm"};
        // Unlike ordem, tipo has not been limited above, so it is bounded here before indexing.
        return QLatin1String(m[qBound(0, tipo, 2)]);
    }
    case 13: return ordem == 1 ? QStringLiteral("qelMisturaAbatimentoAgrupado.rtm") : QStringLiteral("qelMisturaAbatimento.rtm");
    case 14: {
        static const char* const m[3] = {"fabNucleoVenda.rtm", "fabNucleoVendaGroupNucleo.rtm", "fabNucleoVendaGroupComprador.rtm"};
        return QLatin1String(m[ordem]);
    }
    case 21: return tipo == 1 ? QStringLiteral("fabRacaoAgrupado.rtm") : QStringLiteral("fabRacao.rtm");
    case 22:
    case 23: {
        const QString base = QStringLiteral("fabRacao") + (id == 22 ? QStringLiteral("Compra") : QStringLiteral("Venda"));
        static const char* const sufixos[3] = {".rtm", "GroupRacao.rtm", "GroupFornecedor.rtm"};
        return base + QLatin1String(sufixos[ordem]);
    }
    case 24: return tipo == 1 ? QStringLiteral("fabFormulaRacaoAgrupado.rtm") : QStringLiteral("fabFormulaRacao.rtm");
    case 26: {
        static const char* const m[3] = {"fabRacaoProducao.rtm", "fabRacaoProducaoAgrupada.rtm", "fabRacaoProducaoIngredientes.rtm"};
        return QLatin1String(m[qBound(0, tipo, 2)]);
    }
    default: return {};
    }
}

QString LetraOrdemRelFabrica(int id, int ordem, int tipo) {
    // This is the same condition under which ModeloRelFabrica picks the GroupGrupo template. The
    // two must agree, or the rows would not arrive in the order the template groups by.
    if (entre(id, {2, 3}) && tipo == 1) return QStringLiteral("G");
    const TConfigRelFabrica c = ConfiguracaoRelFabrica(id);
    // Covers unknown ids and the production reports. Without this return the upper bound below
    // would be -1.
    if (c.ordens.isEmpty()) return {};
    // The limit comes from the list's size because some ids offer two orders and others three.
    const QString letra = c.ordens.value(qBound(0, ordem, int(c.ordens.size()) - 1)).letra;
    // the nucleus entries sort by nucleus under "N": "M" would list them newest first and split
    // the template's nucleus groups
    if (id == 14 && letra == QLatin1String("M")) return QStringLiteral("N");
    return letra;
}

QString SituacaoRelFabrica(bool comCaixaSituacao, int situacao, bool ativo) {
    // With the situation box the active flag is ignored, and 0 or any index other than 1 and 2
    // means no restriction.
    if (comCaixaSituacao) return situacao == 1 ? QStringLiteral("A") : situacao == 2 ? QStringLiteral("I") : QString();
    return ativo ? QStringLiteral("A") : QString();
}

QString TextoEntidadeRelFabrica(int id, int ordem) {
    if (!entre(id, {3, 23})) return {};
    // Position 2 is the order by buyer (letter E), the one printed with the GroupFornecedor
    // template.
    return ordem == 2 ? QStringLiteral("Comprador:") : QStringLiteral("Comprador");
}
