#pragma once
// What the registration listings decide without a window: the order texts, the product kind,
// occurrence type and lot situations of the chosen options, the lot phases the farm runs and
// the layout of the goals dialog's phase boxes.
#include <QList>
#include <QString>

struct TGlobaisGranja;

namespace ListagensCadastro {

inline const QString kOrdemVacinaCodigo = QStringLiteral("V.cdVacina");
inline const QString kOrdemVacinaNome = QStringLiteral("V.nmVacina");
inline const QString kOrdemCausaCodigo = QStringLiteral("C.nmTipoOcorrencia, C.cdCausa, C.nmCausa");
inline const QString kOrdemCausaNome = QStringLiteral("C.nmTipoOcorrencia, C.nmCausa, C.cdCausa");
inline const QString kOrdemLote = QStringLiteral("nmLote");
inline const QString kMsgFaseMetas = QStringLiteral("Ao menos uma fase deve ser marcada.");

// 'V', 'M' or 'A': the letter after the "&" of the chosen caption.
QString TipoVacina(const QString& caption);
// "1" death, "2" cull, "" both; "1" when the choice is not offered (a farm without culls).
QString TipoOcorrencia(int opcao, bool oferecido);
// "Filtro de Causas de Morte" for nursery and finishing farms, else with " / Descarte".
QString CaptionCausas(const QString& flSPS);
// Lots: 0 open (fase 0 = every open situation, else that phase), 1 closed, 2 both (no filter).
QString SituacoesLotes(int opcao, int fase);
// The lot phases the farm runs, in order (3 pre-nursery, 4 nursery, 5 rearing, 6 finishing).
QList<int> FasesLoteGranja(const TGlobaisGranja& g);

// The goals dialog: per phase 1..6 whether its box shows, its top in the group (-1 hidden) and
// the dialog's height.
struct TLayoutMetas {
    bool visivel[6] = {};
    int topo[6] = {-1, -1, -1, -1, -1, -1};
    int altura = 120;
};
TLayoutMetas LayoutMetas(const TGlobaisGranja& g);
// True when some box is both shown and ticked.
bool AlgumaFaseMarcada(const QList<bool>& visiveis, const QList<bool>& marcadas);

}  // namespace ListagensCadastro
