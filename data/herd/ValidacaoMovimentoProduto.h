#pragma once
// May a lot consume a product (feed, vaccine or medicine, material) in a phase on a date?
// Two questions: is the phase one the product may be used in at the consuming farm, and did
// the lot hold animals in that phase on that date. Each failed answer is one of the six
// exceptions below; TVerificaMovimentoProduto turns exactly those into the user's message
// and leaves every other error (a refused statement) as it is. No window here: the entry
// forms read their controls into TDadosMovimentoProduto and show the message themselves
// (events/lots/ValidaMovimentacao.h).
#include "core/herd/Fases.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <exception>

class TvdQuery;

namespace ValidacaoMovimento {

// Days a lot may stay in its phase past the exit its goals predict before a movement alerts.
constexpr int kToleranciaSaida = 200;

class ErroFase : public std::exception {
public:
    const char* what() const noexcept override { return "ErroFase"; }
};
class EFaseNaoLocalizadaNaGranjaDestino : public ErroFase {};
class EFaseNaoUtilizadaNaGranjaDestino : public ErroFase {};

class ErroLote : public std::exception {
public:
    const char* what() const noexcept override { return "ErroLote"; }
};
class ELoteVazioNoPeriodoInformado : public ErroLote {};
class ELotePeriodoInformadoAbaixoDaEntrada : public ErroLote {};
class ELotePeriodoInformadoAcimaDaSaida : public ErroLote {};
class ELotePeriodoInformadoAcimaDoEstimadoParaSaida : public ErroLote {
public:
    ELotePeriodoInformadoAcimaDoEstimadoParaSaida(QString fase, QString lote, const QDate& previsao, int dias)
        : nmFase(std::move(fase)), nmLote(std::move(lote)), dtPrevisaoSaida(previsao), Dias(dias) {}
    QString nmFase, nmLote;
    QDate dtPrevisaoSaida;  // without the tolerance
    int Dias = 0;           // days past dtPrevisaoSaida
};

// The phase test: the product's phase flags against the farm's. Phase codes are compared
// whole, never as parts of the list's text.
class TValidaFaseMovimentacao {
public:
    TValidaFaseMovimentacao(TvdQuery& query, const TFlagsFases& fasesProduto, const QString& cdEmpresa)
        : m_query(query), m_produto(fasesProduto), m_empresa(cdEmpresa) {}
    // "-1" when the product may be used in no phase of the farm.
    QString FasesPermitidas() const;
    void Valida(const QString& cdFase) const;

private:
    TvdQuery& m_query;
    TFlagsFases m_produto;
    QString m_empresa;
};

// The lot's life in the phase, read once from its history rows (those of the phase, else
// its first row in any phase).
class TValidaLote {
public:
    TValidaLote(TvdQuery& query, const QString& cdLote, const QString& cdFase, const QDate& data, const QString& cdEmpresa);
    virtual ~TValidaLote() = default;
    virtual void Valida() const;

    QString flSituacao, nmLote, nmFase;
    QDate dtEntrada, dtSaida;
    bool NaFase = false;      // the lot's situation is the phase: it stands there now
    QDate dtPrevisaoSaida;    // exit goal + mean birth date + tolerance; invalid when unknown
    QDate dtMovimento;

private:
    int metaSaida(TvdQuery& query, const QString& cdFase, const QString& cdEmpresa) const;
};

// What the form hands over: the product's phases (when the phase is chosen by the user),
// the phase, the lot and the date.
struct TDadosMovimentoProduto {
    bool habilitado = true;      // false: nothing is checked
    bool testaFase = false;      // the phase was chosen in a lookup: test it against the product
    TFlagsFases fasesProduto;
    QString cdFase, nmFase;      // nmFase empty: read from emrFase
    QString cdLote, nmLote;      // cdLote 0 or below: the lot is not checked
    bool temLote = false;        // the lot lookup holds text
    QDate data;
    QString cdEmpresa;
    QString formProduto;         // the lookup's register form: tells the kind of product
};

enum class TFocoFalha { Nenhum, Fase, Lote };
struct TFalhaMovimentoProduto {
    TFocoFalha foco = TFocoFalha::Nenhum;  // Nenhum: every check passed
    QString mensagem;                      // filled in
};

// 0 feed, 1 vaccine or medicine, 2 material, 3 other, from the register form's name.
int TipoProduto(const QString& formProduto);

// Runs the checks; a failure of the six kinds comes back as its message and focus, any
// other error propagates.
TFalhaMovimentoProduto VerificaMovimentoProduto(TvdQuery& query, const TDadosMovimentoProduto& dados);

}  // namespace ValidacaoMovimento
