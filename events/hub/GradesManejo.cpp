/*
 * Keeps the layout of the management grids in one table keyed by the grid's object name, and
 * answers from it and from the row's fields what the screen has to show. AplicaColunasManejo turns
 * a layout into real columns, CorLinhaManejo picks how a row is drawn, and FiltroColunaManejo maps
 * a clicked title to the lookup that can filter it. Layout and filters are tied by position: many
 * filters are chosen by column index, so moving a column in the table changes what a click offers.
 * The table is the sole thing kept between calls.
 */
#include "events/hub/GradesManejo.h"

#include "core/text/Traduz.h"
#include "data/herd/GuardaManejo.h"
#include "ui/controls/TvdDBGrid.h"

#include <QHash>

namespace {

const char* const k2 = "#,0.00";
const char* const k3 = "#,0.000";

// Built at the first call and kept for the rest of the run, so the reference returned stays valid.
// A title ending in " *" belongs to a column for which FiltroColunaManejo has a filter at the
// default positions. The two are not linked by code: a filter added or removed there needs the
// same change to the title here.
const QHash<QString, QList<TColunaManejo>>& Tabela() {
    // The order inside a list is the order on the grid, counted from 0 and including hidden
    // columns. In gridParto this puts nmFuncionario at 11 and nmSala at 12, the defaults in
    // TPosicoesFiltroManejo; a column inserted before them would require new defaults.
    static const QHash<QString, QList<TColunaManejo>> t{
        {QStringLiteral("gridDados"),
         {{"Id1", nullptr}, {"Id2", nullptr}, {"nmRaca", "Raça *"}, {"nuCiclos", "Ciclo"}, {"EstadoReprodutivo", "Estado Reprod."},
          {"nmEntidade", "Fornecedor *"}, {"dtEntrada", "Data Entrada"}, {"PesoEntrada", "Peso Entrada", k2},
          {"Situacao", "Situação"}, {"nuNota", "Número Nota"}, {"CicloEntrada", "Ciclo Entrada"}}},
        {QStringLiteral("gridReprodutor"),
         {{"Id1", "Id1 *"}, {"Id2", nullptr}, {"Semen2", "Sêmen?"}, {"nmRaca", "Raça *"}, {"nmEntidade", "Fornecedor *"},
          {"dtEntrada", "Data Entrada"}, {"PesoEntrada", "Peso Entrada", k2}, {"Situacao", "Situação"}, {"nuNota", "Número Nota"}}},
        {QStringLiteral("gridCobertura"),
         {{"dtCobertura", "Data"}, {"Matriz", nullptr}, {"Ciclo", nullptr}, {"Reprodutor", "Reprodutor *"},
          {"nmFuncionario", "Funcionário *"}, {"Hora", nullptr}, {"dtPrevisaoParto", "Previsão Parto"},
          {"nmGrupoCobertura", "Grupo de Cobertura"}, {"Obs", "Observações"}}},
        {QStringLiteral("gridOcorrencia"),
         {{"dtOcorrencia", "Data"}, {"tpAnimal", "Tipo"}, {"Id", "Animal"}, {"nmCausa", "Causa"}, {"cioMarra", "Cio Detectado"},
          {"CicloMatriz", "Ciclo"}, {"Observacao", "Observação"}, {"RepOcorrencia", "Reprodutor"},
          {"nmFuncionario", "Funcionário"}, {"PesoF", "Peso-Kg", k2, false}, {"EstadoReprodutivo", "Estado Reprodutivo", nullptr, false},
          {"Aproveitavel", "Aproveitamento", nullptr, false}, {"PreDescarte", "Pré-descarte", nullptr, false}}},
        {QStringLiteral("gridVenda"),
         {{"dtVenda", "Data"}, {"tpAnimal", "Tipo"}, {"Id", "Animal"}, {"Ciclo", nullptr}, {"nmCausa", "Causa de descarte"},
          {"nuNota", "Número Nota *"}, {"GTA", nullptr}, {"nmEntidade", "Comprador *"}, {"PesoSaida", "Peso", k3},
          {"Valor", nullptr, k2}}},
        {QStringLiteral("gridVacina"),
         {{"dtLancamento", "Data"}, {"Tipo", nullptr}, {"nmVacina", "Vacina/Medicamento *"}, {"Quant", "Quantidade", k2},
          {"ListaAux", "Animais vacinados/medicados"}}},
        {QStringLiteral("gridReposicaoInterna"),
         {{"dtMovimentacao", "Data"}, {"nmLote", "Lote"}, {"Id1", nullptr}, {"Id2", nullptr}, {"tpAnimal", "Sexo"},
          {"Peso", "Peso (Kg)", k2}, {"vlCompra", "Valor (R$)", k2}}},
        {QStringLiteral("gridRacao"), {{"dtLancamento", "Data"}, {"nmRacao", "Ração *"}, {"Quant", "Quantidade", k2}}},
        {QStringLiteral("gridParto"),
         {{"dtInicioParto", "Data"}, {"Matriz", nullptr}, {"Ciclo", nullptr}, {"nuVivo", "Vivos"}, {"nuNatimorto", "Natim."},
          {"nuMumificado", "Mumif."}, {"nuMortoAoNascer", "M.Nasc."}, {"PesoLeitegada", "Peso Leitegada", k2},
          {"PesoLeitao", "Peso Leitão", k3}, {"duracao", "Duração"}, {"nuLeitoesAbaixo", "B.V."},
          {"nmFuncionario", "Funcionário *"}, {"nmSala", "Localização *"}, {"Obs", "Observações"}}},
        {QStringLiteral("gridMovLeitao"),
         {{"dtMovimentacao", "Data"}, {"MatrizDoadora", "Matriz Doadora"}, {"MatrizReceptora", "Matriz Receptora"},
          {"qtAnimais", "Leitões"}, {"TextoMaeDeLeite", "Observação"}}},
        {QStringLiteral("gridMaeLeite"),
         {{"dtInicioParto", "Data"}, {"Matriz", nullptr}, {"Ciclo", nullptr}, {"nuRecebido", "Recebidos"},
          {"nmSala", "Localização"}, {"dtDesmame", "Desmame"}}},
        {QStringLiteral("gridClassificacaoLote"),
         {{"dtClassificacao", "Data"}, {"nmLote", "Lote"}, {"nmClassificacaoLote", "Classificação"}}},
        {QStringLiteral("gridMorteLeitao"),
         {{"dtMovimentacao", "Data"}, {"Id1", "Mãe"}, {"nmCausa", "Causa"}, {"QuantAnimais", "Quantidade"},
          {"nmEntidade", "Funcionário"}, {"HoraMorte", "Hora"}}},
        {QStringLiteral("gridDesmame"),
         {{"dtDesmame", "Data"}, {"Matriz", nullptr}, {"Ciclo", nullptr}, {"nuDesmamado", "Desmamados"}, {"nmLote", "Lote *"},
          {"PesoLeitegada", "Peso Leitegada", k2}, {"PesoLeitao", "Peso Leitão", k2}, {"TipoDesmame", "Desmame"},
          {"Obs", "Observações"}, {"nmLocalizacao", "Localização do lote", nullptr, false}}},
        {QStringLiteral("gridRacaoLote"),
         {{"dtLancamento", "Data"}, {"nmLote", "Lote *"}, {"nmRacao", "Ração *"}, {"Quant", "Quantidade", k2}}},
        {QStringLiteral("gridVacinaLote"),
         {{"dtLancamento", "Data"}, {"nmLote", "Lote *"}, {"nmVacina", "Vacina *"}, {"Quant", "Quantidade", k2}}},
        {QStringLiteral("gridMorteLote"),
         {{"dtMovimentacao", "Data"}, {"nmLote", "Lote"}, {"nmCausa", "Causa"}, {"QuantAnimais", "Quantidade"},
          {"Aproveitavel", "Aproveitamento", nullptr, false}}},
        {QStringLiteral("gridTransfFase"),
         {{"dtMovimentacao", "Data"}, {"nmLote", "Lote"}, {"QuantAnimais", "Quantidade"}, {"Peso", "Peso (kg)", k2},
          {"PesoLeitao", "Peso Leitão (kg)", k2}, {"nmFaseD", "Fase Destino"}}},
        {QStringLiteral("gridTransfLote"),
         {{"dtMovimentacao", "Data"}, {"nmLote", "Lote Origem"}, {"nmLote2", "Lote Destino"}, {"QuantAnimais", "Quantidade"},
          {"Peso", "Peso (kg)", k2}, {"PesoLeitao", "Peso Leitão (kg)", k2}}},
        {QStringLiteral("gridCompraLote"),
         {{"dtMovimentacao", "Data"}, {"nmLote", "Lote"}, {"qtAnimais", "Quantidade"}, {"Peso", "Peso (kg)", k2},
          {"PesoLeitao", "Peso Leitão (kg)", k2}, {"Valor", "Valor (R$)", k2}, {"nuNota", "Número Nota *"},
          {"nmEntidade", "Fornecedor *"}}},
        {QStringLiteral("gridVendaLote"),
         {{"dtMovimentacao", "Data"}, {"nmLote", "Lote"}, {"QuantAnimais", "Quantidade"}, {"Peso", "Peso (kg)", k2},
          {"PesoLeitao", "Peso Leitão (kg)", k2}, {"Valor", "Valor (R$)", k2}, {"nuNota", "Número Nota *"}, {"GTA", nullptr},
          {"nmEntidade", "Comprador *"}}},
        {QStringLiteral("gridMovMatriz"),
         {{"Data", nullptr}, {"ID1", "Matriz"}, {"EstadoReprodutivo", "Estado Reprod."}, {"Ciclo", nullptr}, {"nuVivo", "Vivos"},
          {"nmSala", "Localização atual *"}, {"nuBaia", "Baia"}}},
        {QStringLiteral("gridMaterialLote"),
         {{"dtLancamento", "Data"}, {"nmLote", "Lote *"}, {"nmMaterial", "Material *"}, {"nmConta", "Conta"},
          {"Quant", "Quantidade", k2}}},
        {QStringLiteral("gridInfoAdd"),
         {{"dtInfoAdd", "Data"}, {"tpAnimal", "Tipo"}, {"id", "Identificação"}, {"informacao", "Informação"}}},
        {QStringLiteral("gridTransfSala"),
         {{"dtMovimentacao", "Data"}, {"nmLote", "Lote"}, {"QuantAnimais", "Quantidade"}, {"nmSalaOrigem", "Localização de origem"},
          {"nmSalaDestino", "Localização de destino"}}},
        {QStringLiteral("gridAcertoEstoque"),
         {{"dtMovimentacao", "Data"}, {"tipoAcerto", "Tipo"}, {"QuantAnimais", "Quantidade"}, {"observacao", "Motivo"}}},
    };
    return t;
}

// Spaces and case do not matter, so "s " counts as yes; an empty field counts as no.
bool EhS(const QString& v) { return v.trimmed().compare(QLatin1String("S"), Qt::CaseInsensitive) == 0; }
// Text that is not a number converts to 0, so it is refused like an empty, zero or negative code.
bool AcimaDeZero(const QString& v) { return !v.isEmpty() && v.toDouble() > 0; }

}  // namespace

// QHash::value gives an empty list for an unknown name and adds no entry to the table.
QList<TColunaManejo> ColunasManejo(const QString& grade) { return Tabela().value(grade); }

// The old columns are cleared first, so a second call does not double them. A grid whose object
// name is not in the table is left without columns.
void AplicaColunasManejo(TvdDBGrid& grade) {
    grade.Columns().clear();
    for (const TColunaManejo& c : ColunasManejo(grade.objectName())) {
        const QString campo = QString::fromLatin1(c.campo);
        // Titles carry accents, so they are read as UTF-8 and then translated. A field name
        // standing in for a missing title is used as it is, without translation.
        TvdColumn& col = grade.AddColumn(campo, c.titulo ? Traduz(QString::fromUtf8(c.titulo)) : campo);
        col.Width = 90;  // the grid widens a column to its whole title
        if (c.formato) col.vdDisplayFormat = QString::fromLatin1(c.formato);
        // A hidden column is still added, which keeps the positions on the grid equal to those
        // FiltroColunaManejo counts in.
        col.Visible = c.visivel;
    }
    grade.AplicaColunas();
}

// The two herd grids are settled first and return at once, so their rows are grey or normal. The
// other grids go on to the alert tests and are never grey.
TCorLinhaManejo CorLinhaManejo(const QString& grade, const TLinhaManejo& l) {
    // Fields are read by name from the row, not from the layout. The row must therefore carry
    // fields that no column shows, such as flSituacao and flGeradoAutomatico.
    const auto t = [&](const char* campo) { return l.Texto(QString::fromLatin1(campo)); };
    const auto sai = [&] { return t("flSituacao") == QLatin1String("M") || t("flSituacao") == QLatin1String("V"); };
    if (grade == QLatin1String("gridDados")) return sai() ? TCorLinhaManejo::Inativo : TCorLinhaManejo::Normal;
    if (grade == QLatin1String("gridReprodutor")) {
        // Situation "D" greys the row just when flEhSemen says it is semen. A boar with "D" that
        // is not semen stays normal, because sai() looks for "M" and "V".
        const bool semenRetirado = t("flSituacao") == QLatin1String("D") && EhS(t("flEhSemen"));
        return semenRetirado || sai() ? TCorLinhaManejo::Inativo : TCorLinhaManejo::Normal;
    }
    bool alerta = false;
    // The sign of an alert differs by grid: a flag "S", an origin code above zero, or for lot
    // purchases a cdGranja that is filled in. Weaning compares the type with the translated word
    // "Normal", both in capitals, so the row has to hold the type in the language Traduz gives; an
    // empty type also raises the alert. A grid without a rule keeps the false set above.
    if (grade == QLatin1String("gridRacao") || grade == QLatin1String("gridRacaoLote") || grade == QLatin1String("gridOcorrencia"))
        alerta = EhS(t("flGeradoAutomatico"));
    else if (grade == QLatin1String("gridVacina") || grade == QLatin1String("gridVacinaLote"))
        alerta = AcimaDeZero(t("cdLancamentoVacinaOrigem"));
    else if (grade == QLatin1String("gridMaterialLote")) alerta = AcimaDeZero(t("cdLancamentoMaterialOrigem"));
    else if (grade == QLatin1String("gridCobertura")) alerta = EhS(t("flCompraGestante"));
    else if (grade == QLatin1String("gridCompraLote")) alerta = !t("cdGranja").isEmpty();
    else if (grade == QLatin1String("gridDesmame"))
        alerta = t("TipoDesmame").trimmed().toUpper() != Traduz(QStringLiteral("Normal")).toUpper();
    return alerta ? TCorLinhaManejo::Alerta : TCorLinhaManejo::Normal;
}

// coluna is a place in the grid's list in Tabela. The positions a variant may move are taken from
// p, while the sale note and the buyers are recognised by field name. That name is itself looked
// up in Tabela by position, so it follows a column that is moved within the table.
TFiltroColunaManejo FiltroColunaManejo(const QString& grade, int coluna, int item, const TPosicoesFiltroManejo& p) {
    const QList<TColunaManejo> colunas = ColunasManejo(grade);
    // An index outside the list, such as -1, leaves campo empty, so the tests by field name fail
    // instead of reading past the end.
    const QString campo = coluna >= 0 && coluna < colunas.size() ? QString::fromLatin1(colunas[coluna].campo) : QString();
    auto filtro = [&](const char* caption, const char* tabela, const char* chave, const char* nome,
                      TRestricaoFiltro r = TRestricaoFiltro::Cadastro) {
        TFiltroColunaManejo f;
        f.grade = grade;
        f.coluna = coluna;
        f.campo = campo;
        f.caption = QString::fromUtf8(caption);
        f.tabela = QString::fromLatin1(tabela);
        f.chave = QString::fromLatin1(chave);
        f.nome = QString::fromLatin1(nome);
        f.restricao = r;
        return f;
    };
    // The restriction decides which rows the lookup offers. Breeds, entities, lots and plain notes
    // take the default, the whole table; staff and rooms are kept to the farm, and feeds, vaccines
    // and materials to the phase.
    auto raca = [&] { return filtro("Raça", "emrRaca", "cdRaca", "nmRaca"); };
    auto fornecedor = [&](const char* caption) { return filtro(caption, "evdEntidade", "cdEntidade", "nmEntidade"); };
    auto reprodutor = [&] {
        return filtro("", "emrReprodutor", "cdReprodutor", "ID1", TRestricaoFiltro::Reprodutor);
    };
    auto funcionario = [&] { return filtro("Funcionário", "emrFuncionario", "cdFuncionario", "nmFuncionario", TRestricaoFiltro::Granja); };
    auto lote = [&] { return filtro("Lote", "emrLote", "cdLote", "nmLote"); };
    auto racao = [&] { return filtro("Ração", "efabRacao", "cdRacao", "nmRacao", TRestricaoFiltro::Fase); };
    auto vacina = [&](const char* caption) { return filtro(caption, "emrVacina", "cdVacina", "nmVacina", TRestricaoFiltro::Fase); };
    auto material = [&] { return filtro("Material", "emrMaterial", "cdMaterial", "nmMaterial", TRestricaoFiltro::Fase); };
    auto nota = [&] { return filtro("Nota", "evdNota", "cdNota", "nuNota"); };
    auto sala = [&] { return filtro("Localização", "emrSala", "cdSala", "nmSala", TRestricaoFiltro::Granja); };

    if (grade == QLatin1String("gridDados")) {
        if (coluna == 2) return raca();
        if (coluna == 5) return fornecedor("Fornecedor");
    } else if (grade == QLatin1String("gridReprodutor")) {
        if (coluna == 0) return reprodutor();
        if (coluna == 3) return raca();
        if (coluna == 4) return fornecedor("Fornecedor");
    } else if (grade == QLatin1String("gridCobertura")) {
        if (coluna == 3) return reprodutor();
        if (coluna == 4) return funcionario();
    } else if (grade == QLatin1String("gridVenda")) {
        // Notes are narrowed to sale notes here, unlike nota(), which the lot grids use over the
        // whole table.
        if (campo == QLatin1String("nuNota")) return filtro("Nota", "evdNota", "cdNota", "nuNota", TRestricaoFiltro::NotasVenda);
        if (campo == QLatin1String("nmEntidade")) return fornecedor("Comprador");
    } else if (grade == QLatin1String("gridVacina")) {
        if (coluna == 2) return vacina("Vacina");
    } else if (grade == QLatin1String("gridRacao")) {
        if (coluna == 1) return racao();
    } else if (grade == QLatin1String("gridParto")) {
        if (coluna == p.funcionarioParto) return funcionario();
        if (coluna == p.localizacaoParto) return sala();
    } else if (grade == QLatin1String("gridDesmame")) {
        if (coluna == 4) return lote();
    } else if (grade == QLatin1String("gridRacaoLote")) {
        if (coluna == 1) return lote();
        if (coluna == 2) return racao();
    } else if (grade == QLatin1String("gridVacinaLote")) {
        if (coluna == 1) return lote();
        if (coluna == 2) return vacina("Vacina");
    } else if (grade == QLatin1String("gridMaterialLote")) {
        if (coluna == 1) return lote();
        if (coluna == 2) return material();
    } else if (grade == QLatin1String("gridVendaLote")) {
        if (coluna == p.notaVendaLote) return nota();
        // the salvage sale items (4001 to 7001) sell to a buyer too
        const bool venda = item == 41 || item == 51 || item == 61 || item == 71 || (item > 1000 && item % 1000 == 1);
        // Item 51 is a sale by the list and 5001 by the remainder, as 5001 % 1000 is 1. Item 48,
        // the other exits of phase 3, passes neither test, so its party is captioned
        // "Beneficiado". Both captions search the same entity table.
        if (campo == QLatin1String("nmEntidade")) return fornecedor(venda ? "Comprador" : "Beneficiado");
    } else if (grade == QLatin1String("gridCompraLote")) {
        if (coluna == p.notaCompraLote) return nota();
        if (coluna == p.fornecedorCompraLote) return fornecedor("Fornecedor");
    } else if (grade == QLatin1String("gridMovMatriz")) {
        if (coluna == 5) return sala();
    }
    // Reached by grids without filters and by columns that matched no test. The empty tabela is
    // what makes Valido() false.
    return {};
}
