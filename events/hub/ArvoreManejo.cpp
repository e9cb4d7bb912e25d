/*
 * Builds the item groups of the management tree for one phase, as plain data that a window can
 * draw. ItensArvoreManejo opens group 1 and then group 2 and hands each to the function of the
 * phase, which adds its items in display order through TMontagem::item. The user's access is
 * checked in that method, so the phase functions decide on farm settings and integrator alone.
 * Several items share a tab sheet, and the number after "#" is what tells them apart.
 */
#include "events/hub/ArvoreManejo.h"

#include "core/app/GlobaisGranja.h"
#include "core/herd/Fases.h"
#include "core/herd/Integradora.h"

// Gives -1 for a line without "#", and 0 when the text after it is not a number, because toInt
// fails to 0. "tabInfoAdd#712" gives 712.
int TItemArvoreManejo::Id() const {
    const int p = linha.indexOf(QLatin1Char('#'));
    return p < 0 ? -1 : linha.mid(p + 1).toInt();
}

QString TermoReprodutorAbreviado(const QString& termo) {
    return termo.size() > 5 ? termo.left(6) + QLatin1Char('.') : termo;
}

// Phase 3 gives '4' and phase 6 gives '7'. The sum must stay a single digit: phase 9 would give
// ':', the character after '9'. The items of phases 7 and 9 have their ids written out instead.
QChar PrefixoFaseLote(int fase) { return QChar(QLatin1Char(char('0' + fase + 1))); }

namespace {

using O = TOrigemItemManejo;

struct TMontagem {
    QList<TGrupoArvoreManejo> grupos;
    const TAcessoItemManejo& acesso;

    void grupo(int g) { grupos << TGrupoArvoreManejo{g, g == 1 ? QStringLiteral("Eventos") : QStringLiteral("Insumos"), {}}; }
    // Appends to the last group, so grupo() must have run before; last() on an empty list is
    // invalid.
    void item(const QString& caption, const QString& linha, O origem = O::Comum) {
        const QString id = linha.section(QLatin1Char('#'), 1);
        // An empty function means no restriction. Otherwise it is asked with the id as text, such
        // as "45" for "tabCompraLote#45", and a refused item is left out of the group.
        if (acesso && !acesso(id)) return;
        grupos.last().itens << TItemArvoreManejo{caption, linha, origem};
    }
};

void plantel(TMontagem& m, int g, const TGlobaisGranja& granja) {
    const QString macho = granja.TermoReprodutor();
    const QString macho6 = TermoReprodutorAbreviado(macho);
    const QString marra = granja.TermoMarra();
    if (g == 1) {
        m.item(QStringLiteral("Entrada de Fêmea"), QStringLiteral("TabSheet1#1"));
        m.item(QStringLiteral("Entrada de ") + macho6 + QStringLiteral("/Sêmen"), QStringLiteral("tabMacho#2"));
        m.item(QStringLiteral("Reposição Interna"), QStringLiteral("tabReposicao#4"));
        // Pre-discard, death, discard and heat open the same sheet, tabOcorrencia; just their ids
        // 3, 6, 7 and 8 separate them, so these must stay distinct.
        m.item(QStringLiteral("Pré-Descarte"), QStringLiteral("tabOcorrencia#3"));
        m.item(QStringLiteral("Morte de Fêmea/") + macho6, QStringLiteral("tabOcorrencia#6"));
        m.item(QStringLiteral("Descarte de Fêmea/") + macho6, QStringLiteral("tabOcorrencia#7"));
        m.item(QStringLiteral("Venda de Fêmea/") + macho, QStringLiteral("tabVenda#5"), O::VendaFemea);
        m.item(QStringLiteral("Cio de ") + marra, QStringLiteral("tabOcorrencia#8"));
        m.item(QStringLiteral("Informações Adicionais"), QStringLiteral("tabInfoAdd#12"));
    } else {
        m.item(QStringLiteral("Ração de ") + marra + QLatin1Char('/') + macho6, QStringLiteral("tabRacao#9"));
        m.item(QStringLiteral("Vaci/Medic ") + marra + QLatin1Char('/') + macho6, QStringLiteral("tabVacina#10"));
        m.item(QStringLiteral("Material"), QStringLiteral("tabMaterialLote#11"));
    }
}

void reproducao(TMontagem& m, int g, const TGlobaisGranja& granja) {
    if (g == 1) {
        m.item(QStringLiteral("Cobertura"), QStringLiteral("tabCobertura#21"));
        m.item(QStringLiteral("Repetição de Cio"), QStringLiteral("tabOcorrencia#24"));
        m.item(QStringLiteral("Aborto"), QStringLiteral("tabOcorrencia#25"));
        m.item(QStringLiteral("Falsa Prenhez"), QStringLiteral("tabOcorrencia#27"));
        m.item(QStringLiteral("Salta Cio"), QStringLiteral("tabOcorrencia#26"));
        // The move of sows depends here on LocalizacaoAM, while the lot phases ask LocalizacaoAL
        // about the same setting. Farrowing lists its move item without a test.
        if (LocalizacaoAM(granja.flLocalizacao))
            m.item(QStringLiteral("Alteração de Localização"), QStringLiteral("tabMovMatriz#28"));
    } else {
        m.item(QStringLiteral("Ração"), QStringLiteral("tabRacao#22"));
        m.item(QStringLiteral("Vacina/Medicamento"), QStringLiteral("tabVacina#23"));
        m.item(QStringLiteral("Material"), QStringLiteral("tabMaterialLote#29"));
    }
}

void maternidade(TMontagem& m, int g, const TGlobaisGranja& granja) {
    if (g == 1) {
        const bool segregado = granja.flSPS == QLatin1String("D");
        m.item(QStringLiteral("Parto"), QStringLiteral("tabParto#31"));
        m.item(QStringLiteral("Movimentação/Mãe de leite"), QStringLiteral("tabMovLeitao#32"), O::MovimentacaoLeitao);
        m.item(QStringLiteral("Mãe de leite"), QStringLiteral("tabMaeLeite#35"));
        m.item(QStringLiteral("Morte de Leitão"), QStringLiteral("tabMorteLeitao#33"));
        m.item(QStringLiteral("Alteração de Localização"), QStringLiteral("tabMovMatriz#38"));
        m.item(QStringLiteral("Desmame"), QStringLiteral("tabDesmame#34"));
        // These two items exist for flSPS "D" alone. Id 40 does not clash with the lot ids of
        // phase 3, which also begin with 4: none of them is 40.
        if (segregado) {
            m.item(QStringLiteral("Desclassificação de Leitão"), QStringLiteral("tabTransfFases#39"),
                   O::DesclassificacaoMaternidade);
            m.item(QStringLiteral("Venda de Leitão"), QStringLiteral("tabVendaLote#40"));
        }
        m.item(QStringLiteral("Acerto de estoque"), QStringLiteral("tabAcertoEstoque#81"), O::AcertoEstoque);
    } else {
        m.item(QStringLiteral("Ração"), QStringLiteral("tabRacao#36"));
        m.item(QStringLiteral("Vacina/Medicamento"), QStringLiteral("tabVacina#37"));
        m.item(QStringLiteral("Material"), QStringLiteral("tabMaterialLote#80"));
    }
}

bool ehPollenta(const QString& integradora) {
    return integradora.trimmed().compare(Integradoras::Pollenta, Qt::CaseInsensitive) == 0;
}

// An id is the phase's prefix followed by the number of the operation: a purchase is 45 in phase 3
// and 65 in phase 5. Operations of two digits make three-digit ids, so the change of location in
// phase 3 is 411.
void faseLote(TMontagem& m, int g, int fase, const TGlobaisGranja& granja, const QString& integradora) {
    const QString p(PrefixoFaseLote(fase));
    const int ultima = granja.UltimaFaseLote();
    if (g == 1) {
        m.item(QStringLiteral("Compra de Leitão"), QStringLiteral("tabCompraLote#") + p + QLatin1Char('5'));
        // The last lot phase of the farm has no later phase to send animals to, so the item is
        // dropped there.
        if (fase != ultima) m.item(QStringLiteral("Transferência entre Fases"), QStringLiteral("tabTransfFases#") + p + QLatin1Char('2'));
        m.item(QStringLiteral("Transferência entre Lotes"), QStringLiteral("tabTransfLotes#") + p + QLatin1Char('3'));
        if (LocalizacaoAL(granja.flLocalizacao))
            m.item(QStringLiteral("Alteração de Localização"), QStringLiteral("tabTransfSalas#") + p + QStringLiteral("11"));
        m.item(QStringLiteral("Morte de Leitão"), QStringLiteral("tabMorteLote#") + p + QLatin1Char('4'));
        if (!ehPollenta(integradora))
            m.item(QStringLiteral("Outras Saídas"), QStringLiteral("tabVendaLote#") + p + QLatin1Char('8'));
        // The id is 42 in phase 3 and in phase 4 alike. In phase 3 that is also the id of the
        // transfer between phases, but the transfer is listed when fase differs from ultima and
        // this item when they are equal, so the two do not meet in one tree.
        if ((fase == 3 || fase == 4) && granja.flSPS != QLatin1String("T") && fase == ultima)
            m.item(QStringLiteral("Desclassificação de Leitão"), QStringLiteral("tabTransfFases#42"), O::DesclassificacaoFase);
        m.item(fase == 6 ? QStringLiteral("Venda de ") + granja.TermoTerminado() : QStringLiteral("Venda de Leitão"),
               QStringLiteral("tabVendaLote#") + p + QLatin1Char('1'), O::VendaLote);
        m.item(QStringLiteral("Classificação do Lote"), QStringLiteral("tabClassificacaoLote#") + p + QStringLiteral("10"));
        m.item(QStringLiteral("Informações Adicionais"), QStringLiteral("tabInfoAdd#") + p + QStringLiteral("12"));
    } else {
        m.item(QStringLiteral("Ração"), QStringLiteral("tabRacaoLote#") + p + QLatin1Char('6'));
        m.item(QStringLiteral("Vacina/Medicamento"), QStringLiteral("tabVacinaLote#") + p + QLatin1Char('7'));
        m.item(QStringLiteral("Material"), QStringLiteral("tabMaterialLote#") + p + QLatin1Char('9'));
    }
}

// Serves phases 7 and 9 with ids that begin with 7, as those of phase 6 do: 71 is a sale in all
// three. An id alone therefore does not tell the phase.
void desclassificadosHospital(TMontagem& m, int g, int fase, const QString& integradora) {
    if (g == 1) {
        m.item(QStringLiteral("Morte de Leitão"), QStringLiteral("tabMorteLote#74"));
        if (!ehPollenta(integradora)) m.item(QStringLiteral("Outras Saídas"), QStringLiteral("tabVendaLote#78"));
        if (fase == 7) {
            m.item(QStringLiteral("Venda de Desclassificado"), QStringLiteral("tabVendaLote#71"));
        } else {
            m.item(QStringLiteral("Venda de Leitão"), QStringLiteral("tabVendaLote#71"), O::VendaHospital);
            m.item(QStringLiteral("Informações Adicionais"), QStringLiteral("tabInfoAdd#712"));
        }
    } else {
        m.item(QStringLiteral("Ração"), QStringLiteral("tabRacaoLote#76"));
        m.item(QStringLiteral("Vacina/Medicamento"), QStringLiteral("tabVacinaLote#77"));
        m.item(QStringLiteral("Material"), QStringLiteral("tabMaterialLote#79"));
    }
}

}  // namespace

QList<TGrupoArvoreManejo> ItensArvoreManejo(int fase, const TGlobaisGranja& granja, const QString& integradora,
                                            const TAcessoItemManejo& acesso) {
    TMontagem m{{}, acesso};
    for (int g = 1; g <= 2; ++g) {
        m.grupo(g);
        switch (fase) {
        case 0: plantel(m, g, granja); break;
        case 1: reproducao(m, g, granja); break;
        case 2: maternidade(m, g, granja); break;
        case 3:
        case 4:
        case 5:
        case 6: faseLote(m, g, fase, granja, integradora); break;
        case 7:
        case 9: desclassificadosHospital(m, g, fase, integradora); break;
        default: break;
        }
        // Runs after the phase function, when it is known whether an item was accepted. Phase 8
        // has no case and adds nothing, so both groups are removed and the list comes back empty.
        if (m.grupos.last().itens.isEmpty()) m.grupos.removeLast();
    }
    return m.grupos;
}
