#pragma once
// What the herd management screen checks before it opens an entry form: whether the current
// row may be altered ('A') or excluded ('E'), and whether an event of declassified or
// hospital piglets may be included at all. Rows the program wrote by itself, animals with
// later operations and events that are not the sow's latest are refused with their message.
// No window: the screen shows the refusal.
#include <QChar>
#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>

class TvdConnection;
class TvdQuery;

// The current row of the screen's list, fields looked up without regard to case; a field the
// list does not have reads empty.
class TLinhaManejo {
public:
    TLinhaManejo() = default;
    // The row `linha` (0-based) of an open query.
    static TLinhaManejo DaQuery(const TvdQuery& query, int linha);
    TLinhaManejo& Define(const QString& campo, const QVariant& valor);
    QString Texto(const QString& campo) const;
    QDate Data(const QString& campo) const;
    bool Tem(const QString& campo) const { return m_valores.contains(campo.toUpper()); }

private:
    QHash<QString, QVariant> m_valores;
};

struct TResultadoGuardaManejo {
    bool permitido = true;
    QString mensagem;  // the refusal, placeholders filled
    // Whether the sow's cycle and purchase covering may still change (the sow entry form).
    bool permiteAlterarEntrada = true;
    // Set when the sow's event history was loaded into the history query handed in.
    bool historicoMatriz = false;
};

// The guard of alterations and exclusions for the tree item `item` of phase `fase`. The sow
// history of the mating, farrowing and weaning checks is left in `historicoMatriz` (the
// screen hands it to the entry form). Database errors propagate.
TResultadoGuardaManejo VerificaAlteracaoManejo(TvdConnection& conexao, int item, int fase, QChar modo,
                                               const TLinhaManejo& linha, TvdQuery& historicoMatriz);

// Exclusion of a sale or death of an animal whose identification another active or culled
// animal of the farm now bears: the refusal text, empty when allowed. `id` may carry the
// "@n" of a dead animal; `flAnimal` 'M' a sow, else a boar.
QString VerificaIdentificacaoReutilizada(TvdConnection& conexao, const QString& id, const QString& flAnimal);

// Include check of the sale (71), death (74) and other exits (78) of declassified piglets
// (phase 7) and of the single hospital (phase 9): refused while the farm's lot of that phase
// holds no animal. The refusal text, empty when allowed.
QString VerificaInclusaoManejo(TvdConnection& conexao, int item, int fase);
