/*
 * Turns a tree item number and a phase into plain data for a listing dialog, then turns the
 * choices made there into template names, order texts, sale types and titles.
 * ConfiguraListagemManejo comes first: the kind it picks and the index of the chosen ordering are
 * what ModeloListagemManejo and OrdemListagemManejo later switch on. The link is positional, so
 * moving an entry in ordens changes what an index means to both. No state is kept between calls.
 * An item that no branch knows leaves the kind Nenhuma, for which template, order text and title
 * are empty.
 */
#include "reports/filters/ListagemManejo.h"

#include "core/text/Traduz.h"

namespace {

using P = TPesquisaListagem;
using T = TTipoListagemManejo;

// Stops at the first match; an empty list gives false. The chain in ConfiguraListagemManejo rests
// on it for its item groups, so a number entered in two groups is taken by the branch tested
// first.
bool EhUm(int item, std::initializer_list<int> itens) {
    for (int i : itens)
        if (i == item) return true;
    return false;
}

// Writes all three slots, so a second call on the same configuration would replace the earlier
// lookups, not add to them. A slot whose argument is left out gets kind Nenhuma and an empty
// label.
void Pesquisas(TConfigListagemManejo& c, TPesquisaConfigurada p1, TPesquisaConfigurada p2 = {}, TPesquisaConfigurada p3 = {}) {
    c.pesquisas[0] = std::move(p1);
    c.pesquisas[1] = std::move(p2);
    c.pesquisas[2] = std::move(p3);
}

}  // namespace

// The base list fills indexes 0 to 2, so "Ciclo" lands on index 3. OrdemMantida has that index
// written in; an option inserted before "Ciclo" would break the pair.
QStringList OrdensOcorrenciaAnimal(bool femea, const TNomesListagem& nomes) {
    QStringList l{QStringLiteral("Data"), nomes.identificacao, QStringLiteral("Causa")};
    if (femea) l << QStringLiteral("Ciclo");
    return l;
}

// Index 3 is reset even if the new list still has it: (3, 4) gives 0, while (2, 3) gives 2. A
// negative index or one at or beyond total also goes to 0, which is the answer for an empty list
// too.
int OrdemMantida(int anterior, int total) {
    if (anterior == 3 || anterior < 0 || anterior >= total) return 0;
    return anterior;
}

// The first branch that holds the item wins and sets only what differs from the defaults of
// TConfigListagemManejo. A new kind also needs a case in ModeloListagemManejo and, if its query
// takes an order text, one in OrdemListagemManejo with the texts in the same order as ordens.
TConfigListagemManejo ConfiguraListagemManejo(int item, const QString& fase, const TNomesListagem& n) {
    TConfigListagemManejo c;
    const QString data = QStringLiteral("Data");
    const QString id = n.identificacao;
    const QString lote = QStringLiteral("Lote");
    if (EhUm(item, {1, 2})) {
        c.tipo = item == 1 ? T::EntradaMatriz : T::EntradaReprodutor;
        c.ordens = {data, id};
        Pesquisas(c, {P::Raca, QStringLiteral("Raça")}, {P::FornecedorAnimal, QStringLiteral("Fornecedor")});
    } else if (item == 3) {
        c.tipo = T::PreDescarte;
        c.mostraOpcao = true;
    } else if (item == 4) {
        c.tipo = T::Reposicao;
        Pesquisas(c, {P::Lote, lote});
    } else if (EhUm(item, {5, 5000})) {
        c.tipo = T::VendaAnimal;
        c.ordens = {data, id, QStringLiteral("Comprador")};
        Pesquisas(c, {P::CompradorAnimal, QStringLiteral("Comprador")});
        c.mostraOpcao = true;
    } else if (EhUm(item, {6, 7})) {
        c.tipo = T::MorteDescarte;
        // Built for females, with "Ciclo", because option 0, "Fêmea", is the initial choice. After
        // a change to males the list has to be built again and the old index passed through
        // OrdemMantida.
        c.ordens = OrdensOcorrenciaAnimal(true, n);
        c.mostraOpcao = true;
    } else if (item == 8) {
        c.tipo = T::CioMarra;
        c.ordens = {data, id};
    } else if (EhUm(item, {9, 22, 36})) {
        c.tipo = T::Racao;
        // Index 1 is the feed type here. Items 46, 56, 66 and 76 share the kind but have the lot
        // at index 1 and the feed type at 2; ModeloListagemManejo tells the two layouts apart by
        // the phase.
        c.ordens = {data, QStringLiteral("Tipo de ração")};
        Pesquisas(c, {P::Racao, QStringLiteral("Ração")});
    } else if (EhUm(item, {10, 23, 37})) {
        c.tipo = T::Vacina;
        c.ordens = {data, QStringLiteral("Vacina/Medicamento")};
        Pesquisas(c, {P::Vacina, QStringLiteral("Vacina/Medicamento")});
        // The non-empty caption is what asks for the box, and 1 puts it under the only lookup of
        // this kind. Once ticked, it moves the listing to mrLancVacinaAnimal.rtm.
        c.textoExtra = QStringLiteral("Listar os animais que receberam vacina/medicamento");
        c.extraAbaixoDe = 1;
    } else if (EhUm(item, {11, 29, 80})) {
        c.tipo = T::Material;
        c.ordens = {data, QStringLiteral("Material")};
        Pesquisas(c, {P::Material, QStringLiteral("Material")});
    } else if (EhUm(item, {12, 412, 512, 612, 712})) {
        c.tipo = T::InfoAdicional;
        // "Ambos" sits at index 2 and is preselected. The list is filled even when the phase hides
        // it, and since it is not empty the fallback at the end leaves it alone.
        c.opcoes = {QStringLiteral("Fêmea"), n.macho, QStringLiteral("Ambos")};
        c.opcaoInicial = 2;
        // toInt gives 0 for text that is not a number, so such a phase shows the option; phases
        // from 3 up hide it.
        c.mostraOpcao = fase.toInt() <= 2;
    } else if (EhUm(item, {21, 31})) {
        c.tipo = item == 21 ? T::Coberturas : T::Partos;
        // "Ciclo" has to stay at index 2: that index sends births to mrPartosCiclo.rtm.
        c.ordens = {data, QStringLiteral("Matriz"), QStringLiteral("Ciclo")};
        Pesquisas(c, {P::Matriz, QStringLiteral("Matriz")}, {P::Funcionario, QStringLiteral("Funcionário")});
    } else if (EhUm(item, {24, 25, 26, 27})) {
        c.tipo = T::OcorrenciaCobertura;
        c.ordens = {data, id};
        // Item 26 keeps two orderings, and ModeloListagemManejo also gives it another template
        // than 24, 25 and 27.
        if (item != 26) c.ordens << QStringLiteral("Ciclo");
        if (item == 24) Pesquisas(c, {P::Funcionario, QStringLiteral("Funcionário")});
    } else if (item == 32) {
        c.tipo = T::MovMaternidade;
        c.ordens = {data, QStringLiteral("Matriz doadora")};
        // Both slots have the same lookup kind, so the slot position and the label, not the kind,
        // tell the donor from the recipient.
        Pesquisas(c, {P::Matriz, QStringLiteral("Matriz doadora")}, {P::Matriz, QStringLiteral("Matriz receptora")});
        c.textoExtra = QStringLiteral("Listar apenas as mães de leite");
        c.extraAbaixoDe = 2;
    } else if (item == 33) {
        c.tipo = T::MorteMaternidade;
        c.ordens = {data, QStringLiteral("Matriz"), QStringLiteral("Causa")};
        // Without funcionarioHora the third slot gets an empty configuration, the same result as
        // leaving the argument out.
        Pesquisas(c, {P::CausaLactante, QStringLiteral("Causa")}, {P::Matriz, QStringLiteral("Matriz")},
                  n.funcionarioHora ? TPesquisaConfigurada{P::Funcionario, QStringLiteral("Funcionário")} : TPesquisaConfigurada{});
    } else if (item == 34) {
        c.tipo = T::Desmames;
        c.ordens = {data, QStringLiteral("Matriz"), QStringLiteral("Ciclo"), lote};
        Pesquisas(c, {P::Matriz, QStringLiteral("Matriz")}, {P::LoteDesmame, lote});
    } else if (item == 35) {
        c.tipo = T::MaesDeLeite;
        c.ordens = {data, QStringLiteral("Matriz")};
        Pesquisas(c, {P::Matriz, QStringLiteral("Mãe de leite")});
    } else if (EhUm(item, {45, 55, 65, 75})) {
        c.tipo = T::CompraLote;
        c.ordens = {data, lote, QStringLiteral("Fornecedor")};
        Pesquisas(c, {P::Lote, lote}, {P::FornecedorLote, QStringLiteral("Fornecedor")});
    } else if (EhUm(item, {40, 41, 51, 61, 71, 1141, 1151, 1161, 1171, 4001, 5001, 6001, 7001})) {
        c.tipo = T::VendaLote;
        c.ordens = {data, lote, QStringLiteral("Comprador")};
        Pesquisas(c, {P::Lote, lote}, {P::CompradorLote, QStringLiteral("Comprador")});
    } else if (EhUm(item, {48, 58, 68, 78})) {
        // Same kind as the sales above, with a beneficiary in the buyer's place. It stays at index
        // 2, so OrdemListagemManejo sorts both by nmEntidade.
        c.tipo = T::VendaLote;
        c.ordens = {data, lote, QStringLiteral("Beneficiado")};
        Pesquisas(c, {P::Lote, lote}, {P::BeneficiadoLote, QStringLiteral("Beneficiado")});
    } else if (EhUm(item, {43, 53, 63, 73, 1033})) {
        c.tipo = T::TransfLote;
        c.ordens = {data, QStringLiteral("Lote de origem")};
        Pesquisas(c, {P::Lote, QStringLiteral("Lote de origem")}, {P::LoteDestino, QStringLiteral("Lote de destino")});
    } else if (EhUm(item, {39, 42, 52, 62, 72, 1034})) {
        c.tipo = T::TransfFase;
        c.ordens = {data, lote};
        Pesquisas(c, {P::Lote, lote});
    } else if (EhUm(item, {44, 54, 64, 74})) {
        c.tipo = T::MorteLote;
        c.ordens = {data, lote, QStringLiteral("Causa")};
        Pesquisas(c, {P::Lote, lote}, {P::CausaLote, QStringLiteral("Causa")});
    } else if (EhUm(item, {46, 56, 66, 76})) {
        c.tipo = T::Racao;
        c.ordens = {data, lote, QStringLiteral("Tipo de ração")};
        Pesquisas(c, {P::Racao, QStringLiteral("Ração")}, {P::Lote, lote});
    } else if (EhUm(item, {47, 57, 67, 77})) {
        c.tipo = T::Vacina;
        c.ordens = {data, lote, QStringLiteral("Vacina/Medicamento")};
        Pesquisas(c, {P::Vacina, QStringLiteral("Vacina/Medicamento")}, {P::Lote, lote});
    } else if (EhUm(item, {49, 59, 69, 79})) {
        c.tipo = T::Material;
        c.ordens = {data, lote, QStringLiteral("Material")};
        Pesquisas(c, {P::Material, QStringLiteral("Material")}, {P::Lote, lote});
    } else if (item == 81) {
        c.tipo = T::AcertoMaternidade;
    } else if (EhUm(item, {410, 510, 610, 710})) {
        c.tipo = T::ClassificacaoLote;
        // The date comes last here, unlike the lists above, which start with it.
        // OrdemListagemManejo follows the same order: lot, classification, date.
        c.ordens = {lote, QStringLiteral("Classificação"), data};
        Pesquisas(c, {P::Lote, lote}, {P::Classificacao, QStringLiteral("Classificação")});
    }
    // Has to run after the chain: a kind that asked for the option without choices of its own gets
    // female and male. Female is index 0, in line with the default opcaoInicial.
    if (c.mostraOpcao && c.opcoes.isEmpty()) c.opcoes = {QStringLiteral("Fêmea"), n.macho};
    return c;
}

// The phase is tested first, so one starting with 0, 2 or 7 hides the group whatever the item.
// Item 51 is on the list yet has an exception: in phase "5" it gives true with sps "H" and false
// with " U ", which is trimmed before the comparison.
bool MostraTipoVenda(int item, const QString& fase, const QString& sps) {
    if (fase.startsWith(QLatin1Char('0')) || fase.startsWith(QLatin1Char('2')) || fase.startsWith(QLatin1Char('7'))) return false;
    if (!EhUm(item, {40, 41, 48, 51, 58, 61, 68, 71, 78})) return false;
    return !(item == 51 && sps.trimmed() == QLatin1String("U"));
}

// The result is a quoted list with commas: normal and doacao ticked give 'N','D'. Nothing ticked
// gives an empty string, which the caller has to tell from a list of types. The four items tested
// first ignore the boxes.
QString TiposVendaListagem(int item, const TTiposVendaMarcados& m) {
    if (EhUm(item, {4001, 5001, 6001, 7001})) return QStringLiteral("'O'");
    QStringList l;
    if (m.normal) l << QStringLiteral("'N'");
    if (m.autoConsumo) l << QStringLiteral("'A'");
    if (m.desclassificado) l << QStringLiteral("'L'");
    if (m.doacao) l << QStringLiteral("'D'");
    return l.join(QLatin1Char(','));
}

// ordem must be an index into the ordens built for the same item. The item matters where one kind
// has several layouts, OcorrenciaCobertura and VendaLote, and the phase matters for Racao. The
// switch has no default, so a compiler with enum warnings on can report a kind added without a
// case.
QString ModeloListagemManejo(T tipo, int item, const QString& fase, int ordem, bool extra, bool femea) {
    // A phase that is not a number counts as 0, hence as a phase without lots.
    const bool fasesLote = fase.toInt() >= 3;
    switch (tipo) {
    case T::EntradaMatriz: return QStringLiteral("mrEntradaMatriz.rtm");
    case T::EntradaReprodutor: return QStringLiteral("mrEntradaReprodutor.rtm");
    case T::PreDescarte:
    case T::MorteDescarte: return QStringLiteral("mrOcorrencias.rtm");
    case T::CioMarra: return QStringLiteral("mrCiosMarra.rtm");
    case T::OcorrenciaCobertura: return item == 26 ? QStringLiteral("mrOcorrencias.rtm") : QStringLiteral("mrRepCioAborto.rtm");
    case T::VendaAnimal: return femea ? QStringLiteral("mrVendaMatriz.rtm") : QStringLiteral("mrVendaReprodutor.rtm");
    case T::Racao:
        // In the lot phases index 1 is the lot and 2 the feed type; in the others index 1 is the
        // feed type. Sorting by feed type thus reaches mrLancRacao2.rtm on both paths, and the
        // date, or an index not tested here, takes the plain template.
        if (fasesLote && ordem == 1) return QStringLiteral("mrLancRacao3.rtm");
        if (fasesLote && ordem == 2) return QStringLiteral("mrLancRacao2.rtm");
        if (!fasesLote && ordem == 1) return QStringLiteral("mrLancRacao2.rtm");
        return QStringLiteral("mrLancRacao.rtm");
    case T::Vacina: return extra ? QStringLiteral("mrLancVacinaAnimal.rtm") : QStringLiteral("mrLancVacina.rtm");
    case T::Material: return QStringLiteral("mrLancMaterial.rtm");
    case T::Reposicao: return QStringLiteral("mrReposicao.rtm");
    case T::Coberturas: return QStringLiteral("mrCoberturas.rtm");
    case T::Partos: return ordem == 2 ? QStringLiteral("mrPartosCiclo.rtm") : QStringLiteral("mrPartos.rtm");
    case T::Desmames: return QStringLiteral("mrDesmames.rtm");
    case T::MaesDeLeite: return QStringLiteral("mrMaesDeLeite.rtm");
    case T::MovMaternidade: return extra ? QStringLiteral("mrMaesDeLeite.rtm") : QStringLiteral("mrMovMaternidade.rtm");
    case T::MorteMaternidade: return QStringLiteral("mrMorteMaternidade.rtm");
    case T::CompraLote: return QStringLiteral("mrGeralLote.rtm");
    case T::VendaLote:
        // The item decides, not the phase. Items 71, 1171 and 7001 and the beneficiary items 48,
        // 58, 68 and 78 take the second template, and so would a new sale item not added to this
        // list.
        return EhUm(item, {40, 41, 51, 61, 1141, 1151, 1161, 4001, 5001, 6001}) ? QStringLiteral("mrGeralLote.rtm")
                                                                              : QStringLiteral("mrGeralLoteTerminacao.rtm");
    case T::TransfLote: return QStringLiteral("mrTransfLote.rtm");
    case T::TransfFase: return QStringLiteral("mrTransfFase.rtm");
    case T::MorteLote: return QStringLiteral("mrMortePlantel.rtm");
    case T::InfoAdicional: return QStringLiteral("mrInfoAdicional.rtm");
    case T::AcertoMaternidade: return QStringLiteral("mrAcertoEstoqueMaternidade.rtm");
    case T::ClassificacaoLote: return QStringLiteral("mrClassificacaoLote.rtm");
    case T::Nenhuma: break;
    }
    return {};
}

// The texts follow the order of ordens for the kind. Where more columns follow the chosen one they
// break ties: births at index 1 sort by sow, then cycle, then date. MaesDeLeite and CompraLote
// have one fixed text and ignore the index.
QString OrdemListagemManejo(T tipo, int ordem) {
    // An index below zero or past the end falls back to the first text, so 5 with two texts acts
    // like 0. The list needs at least one entry, because the fallback reads its first element.
    auto de = [ordem](std::initializer_list<const char*> l) {
        int i = 0;
        for (const char* s : l)
            if (i++ == ordem) return QString::fromLatin1(s);
        return QString::fromLatin1(*l.begin());
    };
    switch (tipo) {
    case T::EntradaMatriz: return de({"dtEntrada, M.ID1", "M.ID1, dtEntrada"});
    case T::EntradaReprodutor: return de({"dtEntrada", "RE.ID1"});
    case T::Partos: return de({"P.dtInicioParto, MA.ID1, CO.Ciclo", "MA.Id1, CO.Ciclo, P.dtInicioParto", "CO.Ciclo, P.dtInicioParto, MA.ID1"});
    case T::Desmames:
        return de({"DE.dtDesmame, MA.Id1", "MA.Id1, DE.dtDesmame", "CO.Ciclo, DE.dtDesmame, MA.ID1", "LO.nmLote, DE.dtDesmame, MA.ID1"});
    case T::MaesDeLeite: return QStringLiteral("dtInicioParto");
    case T::MovMaternidade: return de({"MM.dtMovimentacao, M1.Id1", "M1.Id1, MM.dtMovimentacao"});
    case T::MorteMaternidade:
        return de({"ML.dtMovimentacao, M.Id1, C.nmCausa", "M.Id1, ML.dtMovimentacao, C.nmCausa", "C.nmCausa, ML.dtMovimentacao, M.Id1"});
    case T::CompraLote: return QStringLiteral("dtMovimentacao");
    case T::VendaLote: return de({"dtMovimentacao, nmLote", "nmLote, dtMovimentacao", "nmEntidade, dtMovimentacao, nmLote"});
    case T::TransfLote: return de({"ML.dtMovimentacao, LO.nmLote", "LO.nmLote, ML.dtMovimentacao"});
    case T::TransfFase: return de({"ML.dtMovimentacao, L.nmLote", "L.nmLote, ML.dtMovimentacao"});
    case T::MorteLote: return de({"ML.dtMovimentacao, L.nmLote", "L.nmLote, ML.dtMovimentacao", "C.nmCausa, ML.dtMovimentacao, L.nmLote"});
    case T::ClassificacaoLote: return de({"L.nmLote, H.dtClassificacao", "CL.nmClassificacaoLote, L.nmLote", "H.dtClassificacao, L.nmLote"});
    default: return {};
    }
}

// The codes do not run with the item numbers: 26 gives "8" and 27 gives "7". An item outside the
// table gives empty text, which is not an occurrence type.
QString TipoOcorrenciaListagem(int item) {
    switch (item) {
    case 6: return QStringLiteral("1");
    case 7: return QStringLiteral("2");
    case 3: return QStringLiteral("9");
    case 8: return QStringLiteral("5");
    case 24: return QStringLiteral("3");
    case 25: return QStringLiteral("4");
    case 27: return QStringLiteral("7");
    case 26: return QStringLiteral("8");
    default: return {};
    }
}

// The prefix and the phrase are translated separately, and the phrase goes to Traduz as one string
// with the farm's word already in it. Item 7 for males with the default names looks up "Descartes
// de Reprodutores".
QString TituloListagemManejo(T tipo, int item, bool femea, const TNomesListagem& n) {
    const QString listagem = Traduz(QStringLiteral("Listagem")) + QStringLiteral(": ");
    if (tipo == T::MorteDescarte || tipo == T::PreDescarte) {
        // Whatever is not 6 or 7 is worded as a pre-cull. That holds because
        // ConfiguraListagemManejo gives these two kinds to items 3, 6 and 7 only.
        const QString base = item == 6 ? QStringLiteral("Mortes de ") : item == 7 ? QStringLiteral("Descartes de ") : QStringLiteral("Pré-Descarte de ");
        return listagem + Traduz(base + (femea ? QStringLiteral("Matrizes") : n.machos));
    }
    if (tipo == T::VendaAnimal) {
        // Item 5000 shares its kind with item 5 and is told apart here by the added words: for
        // females the default names give "Vendas de Aproveitamento de Matrizes/Marrãs".
        const QString aproveitamento = item == 5000 ? QStringLiteral("Aproveitamento de ") : QString();
        return listagem + Traduz(QStringLiteral("Vendas de ") + aproveitamento +
                                 (femea ? QStringLiteral("Matrizes/") + n.marras : n.machos));
    }
    return {};
}
