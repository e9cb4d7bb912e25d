#pragma once
// The writes of the ration registration, without a window: one row of efabRacao for the
// whole database and one efabTipoRacao row per farm (entry kind, situation, current
// composition, weekly production and the herd phases where the farm uses it). Run inside the
// saving transaction.
#include "data/feedmill/CadastrosFabrica.h"

#include <QChar>
#include <QString>
#include <array>
#include <functional>

class TvdQuery;

struct TRacao {
    QString nmRacao;        // trimmed; empty stored as NULL
    QString cdGrupoRacao;   // blank stored as NULL
    bool produzida = true;  // 'P' made at the mill, 'C' bought ready
    double producaoSemanal = 0;
    bool desativado = false;  // counts in mode A only
};

// The herd phases of a ration at a farm, in the order reproduction, maternity, pre-nursery,
// nursery, rearing, finishing; tipoMaternidade 'M' sow ration, 'L' piglet ration, null when
// maternity is not used.
struct TFasesRacao {
    std::array<bool, 6> fases{};
    QChar tipoMaternidade;
};
// The columns of the six phases, in the order above.
const std::array<const char*, 6>& ColunasFasesRacao();

TFasesRacao LeFasesRacao(TvdQuery& query, const QString& cdRacao);

// The current farm's row of the ration: weekly production (0 without a row) and situation.
struct TRacaoGranja {
    bool existe = false;
    double producaoSemanal = 0;
    bool ativa = true;
    bool produzida = false;
    QString cdComposicaoAtual;
};
TRacaoGranja LeRacaoGranja(TvdQuery& query, const QString& cdRacao);

// Insert: the ration, this farm's row, its zero opening entry and the rows of every other
// farm (bought ready and active). The first formula of a produced ration is the caller's.
void InsereRacao(TvdQuery& query, const QString& cdRacao, const TRacao& racao);
// The composition an alteration keeps at this farm: none for a bought ration, the current one
// for a ration already made here, and for a ration becoming made at the mill this farm's
// latest composition of it; empty when the farm never had one (the caller asks for a formula).
QString ComposicaoAManter(TvdQuery& query, const QString& cdRacao, bool produzida);
// Alteration: name and group, then this farm's entry kind, situation, composition and weekly production.
void AlteraRacao(TvdQuery& query, const QString& cdRacao, const TRacao& racao, const QString& cdComposicao);
// The phases on this farm's row, and on every other farm's when todasAsGranjas.
void GravaFasesRacao(TvdQuery& query, const QString& cdRacao, const TFasesRacao& fases, bool todasAsGranjas);
// The exclusion: with movements at some farm, an active ration may become inactive here
// (perguntaInativa answers Yes), an inactive one is refused (msg_eExisteMovimento shown);
// without movements every row of it is deleted at every farm.
TResultadoExclusao ExcluiRacao(TvdQuery& query, const QString& cdRacao,
                               const std::function<bool(const TUltimoMovimento&)>& perguntaInativa);

namespace MensagensCadastroFabrica {
inline const QString ExclusaoRacao = QStringLiteral(
    "Esta ração não pode ser excluída porque já foram feitas movimentações, a última em %p na fábrica %p. Deseja tornar "
    "esta ração inativa para que não seja mais listada nos relatórios?");
inline const QString JaCadastrada = QStringLiteral("%p já cadastrada.");
inline const QString NenhumaFase = QStringLiteral("Ao menos uma fase deve ser marcada.");
inline const QString TipoRacaoMaternidade = QStringLiteral("Informe se a ração, usada na maternidade, é para leião ou matriz.");
}  // namespace MensagensCadastroFabrica
