#pragma once
// The cooperative's economic result of one year: the financial entries of the farm (or of every
// farm) summed per account of the cooperative's plan into the work table CustoProducaoUlmbrook,
// group by group (revenue, deductions, direct costs, expenses, financial result) with the
// subtotals built from the groups before them, then read by one query per period kind, the
// values optionally per weight sold or per nursery piglet of the current farm. No window: the
// financial reports window prints the open query.
#include "data/herd/ProgressoDados.h"

#include <QDate>
#include <QString>
#include <QStringList>

class TvdQuery;

// Logical name of the work table.
inline const QString kTabelaCustoProducaoUlmbrook = QStringLiteral("CustoProducaoUlmbrook");

// What a value is divided by: nothing, the weight of the current farm's sales (times the
// factor) or the piglets leaving its nursery.
enum class TUnidadeResultadoUlmbrook { Valor = 0, PesoVendas = 1, LeitoesCreche = 2 };

class TResultadoEconomicoUlmbrook {
public:
    explicit TResultadoEconomicoUlmbrook(const TProgressoDados& progresso = {}) : m_progresso(progresso) {}

    // The whole run: the work table filled group by group, then the report query opened.
    // `periodo` "1" months, "2" two months, "3" quarters, "4" half years. A database error ends
    // the run and reaches the caller; a cancelled progress ends it with EAbortSilencioso.
    void GeraResultadoEconomico(TvdQuery& relatorio, TvdQuery& auxiliar, const QString& periodo, const QDate& inicio, const QDate& fim,
                                TUnidadeResultadoUlmbrook unidade, bool sintetico, double fator);

    // The work table registered and emptied of this connection's rows; its physical name.
    QString RegistraTabelaCustoProducao(TvdQuery& auxiliar);
    void InsereReceitaBruta(TvdQuery& auxiliar, const QDate& inicio, const QDate& fim);
    void InsereDeducaoReceitaLiquida(TvdQuery& auxiliar, const QDate& inicio, const QDate& fim);
    void InsereCustosDiretosMargem1(TvdQuery& auxiliar, const QDate& inicio, const QDate& fim);
    void InsereDespesasMargem2(TvdQuery& auxiliar, const QDate& inicio, const QDate& fim);
    void InsereResultadoFinanceiroFinal(TvdQuery& auxiliar, const QDate& inicio, const QDate& fim);
    // The current farm's monthly sale weights or nursery piglets of the year of `data`, in every
    // row; only the months with financial entries of that farm count.
    void AtualizaPesoVendas(TvdQuery& relatorio, const QDate& data);
    void AtualizaLeitoesCreche(TvdQuery& relatorio, const QDate& data);
    void AbreResultadoEconomico(TvdQuery& relatorio, const QString& periodo, TUnidadeResultadoUlmbrook unidade, const QDate& fim,
                                double fator);
    // One column of the report query: the value as it is (kind 0), or divided, 0 when there is
    // nothing to divide by or no value.
    QString MontaColunaUnidade(const QString& valor, const QString& peso, const QString& quantidade, const QString& nome) const;

    void DefineSintetico(bool sintetico) { m_sintetico = sintetico; }
    const QString& Tabela() const { return m_tabela; }

private:
    // One INSERT ... SELECT of the accounts of `gruposConta` with their aggregated entries.
    enum class Agregacao { AbsolutoDaSoma, MenosSomaAbsolutos, SomaComSinal };
    void insereContas(TvdQuery& q, const QDate& inicio, const QDate& fim, QChar grupo, const QString& rodape, const QString& gruposConta,
                      const QString& tipoConta, Agregacao agregacao, const QString& codigoGrupo, const QString& codigoConta,
                      const char* flags, bool detalhe);
    // One subtotal row: the columns of `primeiro` minus (or plus) those of `segundo`.
    void insereSubtotal(TvdQuery& q, QChar grupo, const QString& rodape, QChar primeiro, QChar segundo, bool soma);
    void atualizaMeses(TvdQuery& relatorio, const QDate& data, bool leitoes);

    TProgressoDados m_progresso;
    QString m_tabela;
    bool m_sintetico = false;
    TUnidadeResultadoUlmbrook m_unidade = TUnidadeResultadoUlmbrook::Valor;
    double m_fator = 100;
};

// The template of a period kind ("cusUlmbrookResultadoEconon.rtm" for "1" ...).
QString ModeloResultadoEconomicoUlmbrook(const QString& periodo);
