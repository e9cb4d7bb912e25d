/*
 * Turns a figure of a report into the listing of the events behind it. The small code functions
 * near the end convert a row, phase or exit into a tag, ListaEventosPorTag turns the tag into a
 * description of the listing, and AbreConsultaEventos runs the query that description names. The
 * description also says which of the user's filters count, so a new tag must set those flags as
 * well as the query. The remaining functions pack a phase and lot into one integer key, or split
 * such keys again. Tag numbers are arithmetic on both sides, so changing a range means changing
 * the function that produces it.
 */
#include "reports/centre/ListaEventosRelManejo.h"

#include "core/db/vdQuery.h"
#include "data/herd/EventosMatriz.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/mrSQLSelecaoMatrizes.h"
#include "data/reports/mrSQLVendasAnimais.h"

namespace {

using C = TConsultaEventos;

// Sets only what every listing needs; the other fields keep the struct's defaults, and callers
// change just what differs.
TListaEventosDesempenho lista(C consulta, const char* modelo, const QString& titulo) {
    TListaEventosDesempenho l;
    l.consulta = consulta;
    l.modelo = QString::fromLatin1(modelo);
    l.titulo = titulo;
    return l;
}

TListaEventosDesempenho ocorrencias(const char* tipo, const char* modelo, const QString& titulo) {
    TListaEventosDesempenho l = lista(C::Ocorrencias, modelo, titulo);
    l.tipoOcorrencia = QString::fromLatin1(tipo);
    // A default that ocorrenciasAnimais replaces for boars.
    l.animal = QStringLiteral("M");
    return l;
}

// Deaths and culls of gilts, sows and boars (tags 15-20, 111-113): 0 gilts, 1 sows, 2 boars.
TListaEventosDesempenho ocorrenciasAnimais(const char* tipo, int animal, const QString& descartadas, const QString& titulo) {
    TListaEventosDesempenho l = ocorrencias(tipo, "mrOcorrencias.rtm", titulo);
    l.animal = animal == 2 ? QStringLiteral("R") : QStringLiteral("M");
    // Boars have no category, so the field stays at its default; for the others L selects gilts
    // and M sows.
    if (animal < 2) l.categoria = animal == 0 ? QStringLiteral("L") : QStringLiteral("M");
    l.descartadas = descartadas;
    return l;
}

// tiposVenda is a list already quoted for SQL, such as 'A','D'; a null string passes no sale type.
// The phase is passed as text.
TListaEventosDesempenho valoresGerais(const char* movimento, const QString& tiposVenda, int fase, const QString& titulo) {
    TListaEventosDesempenho l = lista(C::ValoresGeraisAnimal, "mrGeralLote.rtm", titulo);
    l.tipoMovimento = QString::fromLatin1(movimento);
    l.tiposVenda = tiposVenda;
    l.fase = QString::number(fase);
    l.ordem = QStringLiteral("dtMovimentacao, nmLote");
    return l;
}

// Uses the same query as the maternity deaths of tags 8 and 9, but with its own template, title
// and order, and for the phase given.
TListaEventosDesempenho mortesLote(int fase, bool hospital, bool lotesFechados) {
    TListaEventosDesempenho l = lista(C::MortesMaternidade, "mrMortePlantel.rtm", QStringLiteral("Morte"));
    l.fase = QString::number(fase);
    l.hospital = hospital;
    l.lotesFechados = lotesFechados;
    l.ordem = QStringLiteral("ML.dtMovimentacao, L.nmLote");
    return l;
}

}  // namespace

// Single tags are resolved in the switch; the ranges after it subtract a base from the tag to get
// the phase. The ranges do not overlap each other or the switch's tags, and must stay so, because
// the first match returns. A tag in a gap, such as 40, ends in the default description.
TListaEventosDesempenho ListaEventosPorTag(int tag, const TContextoListaEventos& c) {
    const QString marra = c.marra.singular, marras = c.marra.plural;
    const QString reprodutor = c.reprodutor.singular, reprodutores = c.reprodutor.plural;
    const QString venda333 = QStringLiteral("333");
    switch (tag) {
    case 1:
    case 2: {
        TListaEventosDesempenho l = lista(C::Coberturas, "mrCoberturas.rtm", QStringLiteral("Coberturas"));
        // Tag 2 lists first services only and takes no sow filters; tag 1 is the reverse on both.
        l.primeiraCobertura = tag == 2;
        l.filtrosMatriz = tag == 1;
        return l;
    }
    case 3: case 4: case 24: case 25: case 26: {
        // Maps each tag to its occurrence type and title. The titles hold accented letters and are
        // therefore read as UTF-8.
        static const struct {
            int tag;
            const char* tipo;
            const char* titulo;
        } t[] = {{3, "3", "Repetições de Cio"}, {4, "4", "Aborto"}, {24, "7", "Falsa Prenhez"},
                 {25, "2", "Descarte de Gestante"}, {26, "1", "Morte de Gestante"}};
        for (const auto& o : t)
            if (o.tag == tag) {
                TListaEventosDesempenho l = ocorrencias(o.tipo, "mrRepCioAborto.rtm", QString::fromUtf8(o.titulo));
                l.filtrosMatriz = true;
                l.ocorrenciasCoberturas = tag == 25 || tag == 26;
                return l;
            }
        // Reached only if a case label above has no row in the table, so a new tag needs both.
        return {};
    }
    case 5: {
        TListaEventosDesempenho l = lista(C::Partos, "mrPartos.rtm", QStringLiteral("Partos"));
        // Farrowings take the room filter as well as the sow filters.
        l.filtrosMatriz = l.sala = true;
        l.ordem = QStringLiteral("P.dtInicioParto, MA.ID1, CO.Ciclo");
        return l;
    }
    case 6:
    case 7: {
        TListaEventosDesempenho l =
            lista(C::Desmames, "mrDesmames.rtm", tag == 6 ? QStringLiteral("Desmames") : QStringLiteral("Desmames mãe de leite"));
        l.filtrosMatriz = true;
        // Tags 6 and 7 share the query: 6 filters by room and, in the general report, asks for the
        // partial weanings; 7 keeps to the foster sows.
        l.sala = tag == 6;
        l.somenteMaesDeLeite = tag == 7;
        l.parciaisDeDesmamadas = tag == 6 && c.geral;
        l.ordem = QStringLiteral("DE.dtDesmame, MA.Id1");
        return l;
    }
    case 8:
    case 9: {
        TListaEventosDesempenho l = lista(C::MortesMaternidade, "mrMorteMaternidade.rtm",
                                          tag == 8 ? QStringLiteral("Mortes relacionado ao desmame") : QStringLiteral("Mortes no período"));
        // Tags 8 and 9 differ in this flag and the title; both are fixed to phase 2.
        l.porDesmame = tag == 8;
        l.fase = QStringLiteral("2");
        l.filtrosMatriz = l.sala = true;
        l.ordem = QStringLiteral("ML.dtMovimentacao, M.Id1, C.nmCausa");
        return l;
    }
    case 10:
    case 11: {
        TListaEventosDesempenho l =
            lista(C::EntradaMatrizes, "mrEntradaMatriz.rtm", tag == 10 ? QStringLiteral("Compra de ") + marra : QStringLiteral("Compra de Matriz"));
        // Outside the general report the entry cycle keeps its default. AbreConsultaEventos
        // filters by cycle only when this value is 0 or more, 0 asking for the first cycle and 1
        // for the others.
        if (c.geral) l.cicloEntrada = tag == 10 ? 0 : 1;
        return l;
    }
    case 12: return lista(C::EntradaReprodutores, "mrEntradaReprodutor.rtm", QStringLiteral("Entrada de ") + reprodutor);
    case 13:
    case 14: {
        TListaEventosDesempenho l = lista(C::MovimentosLote, "mrReposicao.rtm", QStringLiteral("Reposição Interna"));
        l.tipoMovimento = tag == 13 ? QStringLiteral("M") : QStringLiteral("R");
        return l;
    }
    // Tags 15 to 17 and 111 to 113 list the same deaths by animal, with the descartadas filter at
    // N for the first set and S for the second.
    case 15: return ocorrenciasAnimais("1", 0, QStringLiteral("N"), QStringLiteral("Mortes de ") + marras);
    case 16: return ocorrenciasAnimais("1", 1, QStringLiteral("N"), QStringLiteral("Mortes de Matrizes"));
    case 17: return ocorrenciasAnimais("1", 2, QStringLiteral("N"), QStringLiteral("Mortes de ") + reprodutores);
    case 111: return ocorrenciasAnimais("1", 0, QStringLiteral("S"), QStringLiteral("Mortes de ") + marras);
    case 112: return ocorrenciasAnimais("1", 1, QStringLiteral("S"), QStringLiteral("Mortes de Matrizes"));
    case 113: return ocorrenciasAnimais("1", 2, QStringLiteral("S"), QStringLiteral("Mortes de ") + reprodutores);
    // Culls pass a null descartadas, so they are not split by it.
    case 18: return ocorrenciasAnimais("2", 0, QString(), QStringLiteral("Descartes de ") + marras);
    case 19: return ocorrenciasAnimais("2", 1, QString(), QStringLiteral("Descartes de Matrizes"));
    case 20: return ocorrenciasAnimais("2", 2, QString(), QStringLiteral("Descartes de ") + reprodutores);
    case 21: case 22: case 23: {
        TListaEventosDesempenho l = lista(C::VendaAnimais, tag == 23 ? "mrVendaReprodutor.rtm" : "mrVendaMatriz.rtm",
                                          tag == 21   ? QStringLiteral("Vendas de ") + marras
                                          : tag == 22 ? QStringLiteral("Vendas de Matrizes")
                                                      : QStringLiteral("Vendas de ") + reprodutores);
        l.animal = tag == 23 ? QStringLiteral("R") : QStringLiteral("M");
        // As with deaths, boars carry no category.
        if (tag != 23) l.categoria = tag == 21 ? QStringLiteral("L") : QStringLiteral("M");
        l.tiposVenda = QStringLiteral("'N'");
        return l;
    }
    case 200: {
        TListaEventosDesempenho l = lista(C::MovimentosLoteFase, "mrAcertoEstoqueMaternidade.rtm", QStringLiteral("Acerto de Estoque"));
        l.fase = QStringLiteral("2");
        return l;
    }
    default: break;
    }
    // Tag 32 is phase 2 and tag 39 phase 9. The hospital flag is set here whatever the context
    // says, unlike in the other ranges.
    if (tag >= 32 && tag <= 39) {
        TListaEventosDesempenho l = valoresGerais("C", QString(), tag - 30, QStringLiteral("Compra"));
        l.hospital = true;
        return l;
    }
    // Tag 43 is phase 3. The closed-lot flag is off regardless of the context; tags 103 to 109 are
    // the same deaths with that flag taken from the context and the lot list applied.
    if (tag >= 43 && tag <= 49) return mortesLote(tag - 40, c.hospital, false);
    // The phase is the tag less 50, except that 53 becomes phase 0 when sps is D.
    if (tag >= 52 && tag <= 59) {
        // a segregated-weaning farm sells its weaned piglets from phase 0
        const int fase = tag - 50 == 3 && c.sps == QLatin1String("D") ? 0 : tag - 50;
        TListaEventosDesempenho l = valoresGerais("V", QString(), fase, QStringLiteral("Venda"));
        l.hospital = c.hospital;
        l.itemAcesso = venda333;
        return l;
    }
    if (tag >= 60 && tag <= 70) {
        // Two tags share phase 2, so the offset shifts after them: 60 and 61 give phases 0 and 1,
        // 62 and 63 both give 2, 64 gives 3 and 70 gives 9.
        const int fase = tag <= 61 ? tag - 60 : tag <= 63 ? 2 : tag - 61;
        TListaEventosDesempenho l = lista(C::ConsumoRacao, fase > 2 ? "mrLancRacao3.rtm" : "mrLancRacao2.rtm", QStringLiteral("Consumo de Ração"));
        l.fase = QString::number(fase);
        // This mode is what tells 62 from 63, since their phase is the same.
        if (tag == 62) l.modoMaternidade = QStringLiteral("M");
        if (tag == 63) l.modoMaternidade = QStringLiteral("L");
        l.lotesFechados = c.lotesFechados;
        l.listaLotes = true;
        return l;
    }
    if (tag >= 73 && tag <= 79) {
        TListaEventosDesempenho l = valoresGerais("V", QStringLiteral("'N'"), tag - 70, QStringLiteral("Venda Normal"));
        l.hospital = c.hospital;
        l.lotesFechados = c.lotesFechados;
        l.listaLotes = true;
        l.itemAcesso = venda333;
        return l;
    }
    if (tag >= 83 && tag <= 89) {
        const int fase = tag - 80;
        TListaEventosDesempenho l;
        // With a last phase of 6, tag 85 is phase 5 and is listed under 7, while tag 86 stays at
        // 6. On other farms the figure is a sale of type L in the tag's own phase.
        if (c.sps == QLatin1String("U") && c.sistema == QLatin1String("10")) {
            // the declassified piglets go to phase 7 unless they leave from the farm's last phase
            l = valoresGerais("F", QString(), fase == c.ultimaFaseLote ? fase : 7, QStringLiteral("Desclassificação"));
        } else {
            l = valoresGerais("V", QStringLiteral("'L'"), fase, QStringLiteral("Venda Desclassificados"));
            l.itemAcesso = venda333;
            l.listaLotes = true;
        }
        l.hospital = c.hospital;
        l.lotesFechados = c.lotesFechados;
        return l;
    }
    // Tag 93 is phase 3; the exits are sales of types A and D.
    if (tag >= 93 && tag <= 99) {
        TListaEventosDesempenho l = valoresGerais("V", QStringLiteral("'A','D'"), tag - 90, QStringLiteral("Outras saídas"));
        l.hospital = c.hospital;
        l.lotesFechados = c.lotesFechados;
        l.listaLotes = true;
        return l;
    }
    if (tag >= 103 && tag <= 109) {
        TListaEventosDesempenho l = mortesLote(tag - 100, c.hospital, c.lotesFechados);
        l.listaLotes = true;
        return l;
    }
    return {};
}

// Returns false when the description names no query and leaves q untouched; true means the query
// was requested, not that it has rows. The period goes to every query, while the optional filters
// are blanked unless the description asks for them.
bool AbreConsultaEventos(TvdQuery& q, const TListaEventosDesempenho& l, const TFiltrosListaEventos& f) {
    // the tab's sow filters reach only the listings whose figure counts by them
    const QString m = l.filtrosMatriz ? f.fornecedor : QString();
    const QString cic = l.filtrosMatriz ? f.ciclo : QString();
    const QString grp = l.filtrosMatriz ? f.grupoCobertura : QString();
    const QString cruz = l.filtrosMatriz ? f.cruzamento : QString();
    // The room has its own flag because some listings, such as tag 7, take the sow filters but not
    // the room.
    const QString sl = l.sala ? f.sala : QString();
    const QString lotes = l.listaLotes ? f.lotes : QString();
    const QString& racas = f.racas;
    const QDate& inicio = f.inicio;
    const QDate& fim = f.fim;
    switch (l.consulta) {
    case TConsultaEventos::Nenhuma: return false;
    case TConsultaEventos::Coberturas:
        mrSQLFirebird.RetornaFichaCoberturas(q, QString(), inicio, fim, racas, QString(), cic, m, cruz, l.primeiraCobertura, 0, grp);
        break;
    case TConsultaEventos::Ocorrencias: {
        // Deaths, culls, abortions and the like all pass here, told apart by the occurrence type,
        // animal and category.
        TFiltroRelatorioOcorrencias o;
        o.racas = racas;
        o.dtInicial = inicio;
        o.dtFinal = fim;
        o.tipos = l.tipoOcorrencia;
        o.flAnimal = l.animal;
        o.categoria = l.categoria;
        o.descartadas = l.descartadas;
        o.Ciclo = cic;
        o.cdEntidade = m;
        o.cdCruzamento = cruz;
        o.cdGrupoCobertura = grp;
        o.somenteOcorrenciasCoberturas = l.ocorrenciasCoberturas;
        TmrSQLSelecaoMatrizes::AbreRelatorioOcorrencias(q, o);
        break;
    }
    case TConsultaEventos::Partos:
        mrSQLFirebird.RetornaFichaPartos(q, QString(), inicio, fim, racas, QString(), sl, cic, m, cruz, l.ordem, grp);
        break;
    case TConsultaEventos::Desmames: {
        TFiltroDesmames d;
        d.dtInicial = inicio;
        d.dtFinal = fim;
        d.cdSala = sl;
        d.racas = racas;
        d.Ciclo = cic;
        mrSQLFirebird.RetornaFichaDesmames(q, d, m, cruz, l.ordem, l.parciaisDeDesmamadas, l.somenteMaesDeLeite, grp);
        break;
    }
    case TConsultaEventos::MortesMaternidade: {
        // Serves both the maternity listings and the lots' deaths; what a listing does not use
        // arrives blank or at its default.
        TmrCustomSQL::TFiltroMortesLote d;
        d.inicio = inicio;
        d.fim = fim;
        d.fase = l.fase;
        d.porDesmame = l.porDesmame;
        d.porSaidaLote = l.lotesFechados;
        d.todosLotes = l.hospital;
        d.lotes = lotes;
        d.racas = racas;
        d.grupoCobertura = grp;
        d.cruzamento = cruz;
        d.fornecedor = m;
        d.ciclo = cic;
        d.sala = sl;
        d.ordem = l.ordem;
        mrSQLFirebird.RetornaMortesMaternidade(q, d);
        break;
    }
    case TConsultaEventos::EntradaMatrizes: {
        // bought from a supplier (the farm's own gilts come in under supplier 0)
        TFiltroEntradaMatrizes e;
        e.racas = racas;
        e.dtInicial = inicio;
        e.dtFinal = fim;
        // With a negative cycle the filter is off, even though primeiroCiclo is still filled with
        // N.
        e.filtraCicloEntrada = l.cicloEntrada >= 0;
        e.primeiroCiclo = l.cicloEntrada == 0 ? QStringLiteral("S") : QStringLiteral("N");
        e.ordem = QStringLiteral("dtEntrada, M.ID1");
        mrSQLFirebird.RetornaRelEntradaMatrizes(q, e);
        break;
    }
    case TConsultaEventos::EntradaReprodutores:
        TmrSQLVendasAnimais::RetornaEntradaReprodutores(q, false, racas, QString(), QStringLiteral("dtEntrada"), inicio, fim, false);
        break;
    case TConsultaEventos::MovimentosLote:
        // The movement type, M or R, is the only part of the description used here.
        mrSQLFirebird.AbreMovimentosLote(q, inicio, fim, l.tipoMovimento, QString(), QString(), QString(), QString(), QString(), QString(),
                                         QString(), 0);
        break;
    case TConsultaEventos::VendaAnimais:
        TmrSQLVendasAnimais::RetornaVendaMatrizesReprodutores(q, racas, inicio, fim, QString(), l.animal, l.categoria, 0, false,
                                                              QStringLiteral("N"));
        break;
    case TConsultaEventos::ValoresGeraisAnimal:
        TmrSQLVendasAnimais::RetornaValoresGeraisAnimal(q, l.tipoMovimento, inicio, fim, l.tiposVenda, l.fase, lotes, QString(), l.ordem,
                                                        l.lotesFechados, l.hospital, false);
        break;
    case TConsultaEventos::ConsumoRacao:
        mrSQLFirebird.RetornaConsumoRacao(q, l.fase, inicio, fim, QString(), lotes, l.modoMaternidade, l.lotesFechados, 0, QString());
        break;
    case TConsultaEventos::MovimentosLoteFase:
        // the maternity's adjustments, oldest first
        mrSQLFirebird.RetornaAjustesEstoqueMaternidade(q, QString(), inicio, fim, 2);
        break;
    }
    return true;
}

// Here o is the row's order number in the movement table: 0 to 5 are the gilt, sow and boar rows
// in pairs, and from 92 up it is 90 plus the phase. Zero means the cell has no listing. Rows are
// expected to stop at 99, because beyond it the sums run into other ranges: a sale at 100 would
// give 60, a feed tag.
int CodigoLinkMovimentacao(TLinkMovimentacao coluna, int o) {
    switch (coluna) {
    case TLinkMovimentacao::Compra:
        if (o == 0) return 10;
        if (o == 2) return 11;
        if (o == 4) return 12;
        // Row 95 gives 35, which ListaEventosPorTag reads as purchases of phase 5.
        return o >= 92 ? o - 60 : 0;
    case TLinkMovimentacao::Reposicao: return o == 0 ? 13 : o == 4 ? 14 : 0;
    case TLinkMovimentacao::Morte:
        switch (o) {
        case 0: return 15;
        case 1: return 111;
        case 2: return 16;
        case 3: return 112;
        case 4: return 17;
        case 5: return 113;
        // Phase 2 goes to the maternity deaths of the period; the general rule would give 42,
        // which has no listing.
        case 92: return 9;
        default: return o >= 93 ? o - 50 : 0;
        }
    case TLinkMovimentacao::Descarte: return o == 0 ? 18 : o == 2 ? 19 : o == 4 ? 20 : 0;
    case TLinkMovimentacao::Venda:
        // Sales stand on the odd row of each pair, whereas purchases and culls stand on the even
        // one.
        if (o == 1) return 21;
        if (o == 3) return 22;
        if (o == 5) return 23;
        return o >= 92 ? o - 40 : 0;
    }
    return 0;
}

// Each exit is a block of ten tags. For phase 5, exits 1 to 4 give 75 (normal sale), 85
// (declassified), 95 (other exits) and 105 (deaths). Only phases 3 to 9 land on a listing.
int CodigoSaidaMirelGeral(int saida, int cdFase) { return saida >= 1 && saida <= 4 ? cdFase + 60 + 10 * saida : 0; }
// Undone by ListaEventosPorTag from phase 2 up: phase 3 gives 64, read back as 3, and phase 2
// gives 63, the L half of the maternity's feed.
int CodigoLinkRacao(int cdFase) { return cdFase + 61; }

// For item 80 the digits are joined, so phase 5 and lot 123 make 5123. The phase must be 1 to 9,
// since FaseLoteDoLink takes back just one digit and a leading zero would vanish. Lots of up to
// eight digits fit; a joined number too large for an int becomes 0.
int ChaveLinkLote(int item, int cdFase, int cdLote) {
    if (item == 80 && cdLote > 0) return (QString::number(cdFase) + QString::number(cdLote)).toInt();
    return cdLote;
}

// The reverse of ChaveLinkLote: 5123 under item 80 gives phase 5 and lot 123. For other items the
// key is the lot itself and the phase comes from the button.
std::pair<int, int> FaseLoteDoLink(int item, int chave, int faseBotao) {
    if (item == 80 && chave > 0) {
        const QString t = QString::number(chave);
        return {t.left(1).toInt(), t.mid(1).toInt()};
    }
    return {faseBotao, chave};
}

std::pair<int, int> AnoSemanaDaChave(int chave) {
    // the year's four digits, then the number with or without its leading zero
    const QString t = QString::number(chave);
    // Both 202307 and 20237 give 2023 and 7; a key of four digits or fewer gives 0 as its number.
    return {t.left(4).toInt(), t.mid(4).toInt()};
}

// These names are plain text, so the compiler will not notice one that differs from the name a
// template uses.
QStringList EventosLinksRelManejo() {
    return {QStringLiteral("LinkMatrizPrint"),           QStringLiteral("LinkCoberturasPrint"),        QStringLiteral("LinkLotePrint"),
            QStringLiteral("LinkMovPlantelPrint"),       QStringLiteral("LinkDesempLotePrint"),        QStringLiteral("LinkMirelGeralSaida1GetText"),
            QStringLiteral("LinkMirelGeralSaida2GetText"), QStringLiteral("LinkMirelGeralSaida3GetText"), QStringLiteral("LinkMirelGeralSaida4GetText"),
            QStringLiteral("LinkRacaoGetText"), QStringLiteral("ppDbTotalCoberturaPrint")};
}
