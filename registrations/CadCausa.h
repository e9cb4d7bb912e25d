#pragma once
// The causes of deaths, discards and piglet declassifications (emrCausa) as the cause form
// needs them, without a window: the animal kinds the farm's phases allow, the checks and the
// save with the occurrence types of the cause (emrCausaOcorrencia).
#include <QChar>
#include <QString>
#include <QStringList>

class TvdConnection;
struct TGlobaisGranja;

// Occurrence types a cause may apply to (emrTipoOcorrencia).
namespace OcorrenciaCausa {
constexpr int Morte = 1, Descarte = 2, Desclassificacao = 6;
}

// What the cause form saves.
struct TCausa {
    QString nmCausa;
    bool marra = false, matriz = false, reprodutor = false, leitaoLactante = false, leitao = false, terminado = false;
    bool problemaReprodutivo = false;  // kept only while sows and discard are both ticked
    bool descarte = false, morte = false, desclassificacao = false;
    bool inativa = false;
    bool TemAnimal() const { return marra || matriz || reprodutor || leitaoLactante || leitao || terminado; }
    bool TemOcorrencia() const { return descarte || morte || desclassificacao; }
    // The reproductive-problem question is asked for a sow discard only.
    bool PerguntaProblemaReprodutivo() const { return matriz && descarte; }
};

// Which animal kinds the farm shows, and how its production system presets the form.
struct TAnimaisCausa {
    bool reproducao = true, maternidade = true, crescimento = true, terminacao = true;
    bool grupoAnimaisVisivel = true;  // false: the kind is preset and not asked
    bool descarteVisivel = true;      // farms without sows record no discards
    bool integradora = false;         // production system 'I': boars only, three occurrence boxes, "Bloqueio"
    QChar presetAnimal;               // 'T' finished pigs, 'H' growing piglets, 'R' boars; null: none
};
TAnimaisCausa AnimaisCausa(const TGlobaisGranja& granja);

// The refusal of the fields, in the form's order; empty when the cause may be saved.
enum class TCampoCausa { Nenhum, Ocorrencias, Animais };
struct TRecusaCausa {
    QString mensagem;
    TCampoCausa campo = TCampoCausa::Nenhum;
    explicit operator bool() const { return !mensagem.isEmpty(); }
};
TRecusaCausa ValidaCausa(const TCausa& c);

// 'I' inserts under cdCausa, 'A' rewrites; then the cause's occurrence rows are written again,
// discard first. Run it inside the saving transaction.
void GravaCausa(TvdConnection& conexao, QChar operacao, const QString& cdCausa, const TCausa& c);
// The occurrence rows of the cause (before the cause itself is deleted).
void ExcluiOcorrenciasCausa(TvdConnection& conexao, const QString& cdCausa);
// The ticked occurrence types of a cause.
QList<int> OcorrenciasCausa(TvdConnection& conexao, const QString& cdCausa);
// The records that keep a cause from being deleted.
QStringList IntegridadeCausa();
