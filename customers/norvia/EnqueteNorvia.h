#pragma once
// The herd indicators the customer Norvia surveys its supplying farms by: ten one-row
// queries of one farm and period, each figure a count the farm can recount from its events.
// A sum over no rows stays NULL (it prints empty) unless the figure is one the layouts show as
// 0 when nothing happened. No window: the survey window binds the queries to its layouts, the
// tests open them on a farm database.
#include "core/db/vdQuery.h"

#include <QDate>
#include <QString>

#include <array>
#include <functional>

class TvdConnection;

// Matings this many days before the period are the ones whose farrowings fall in it.
constexpr int kDiasCoberturasEnquete = 119;
// The covering-outcome summary looks this many days back.
constexpr int kDiasParidasEnquete = 115;
// Two steps before the queries and one after each of the ten.
constexpr int kPassosEnquete = 12;

// Position 1..12 reached; false stops the preparation before the next query.
using TPassoEnquete = std::function<bool(int posicao)>;

class TEnqueteNorvia {
public:
    explicit TEnqueteNorvia(TvdConnection& conexao);

    // Opens the ten queries for the farm (the current farm: the stock, index and forecast
    // routines read it) and the period, in the layouts' order. False when the progress asked
    // to stop; the queries opened so far stay open.
    bool Calcula(const QString& cdEmpresa, const QDate& inicio, const QDate& fim, const TPassoEnquete& passo = {});

    void AbreGeral(const QString& cdEmpresa, const QDate& inicio, const QDate& fim);
    void AbreParicoes(const QString& cdEmpresa, const QDate& inicio, const QDate& fim);
    void AbreDesmames(const QString& cdEmpresa, const QDate& inicio, const QDate& fim);
    void AbreCoberturas(const QString& cdEmpresa, const QDate& inicio, const QDate& fim);
    void AbreIDC(const QString& cdEmpresa, const QDate& inicio, const QDate& fim);
    void AbreParidas(const QString& cdEmpresa, const QDate& inicio, const QDate& fim);
    void AbrePartos(const QString& cdEmpresa, const QDate& inicio, const QDate& fim);
    void AbreRacao(const QString& cdEmpresa, const QDate& inicio, const QDate& fim);
    void AbrePeso(const QString& cdEmpresa, const QDate& inicio, const QDate& fim);
    void AbreOcorrencia(const QString& cdEmpresa, const QDate& inicio, const QDate& fim);

    // The queries in the order above, with their pipeline names ("ppGeral", "plParicoes", ...).
    std::array<TvdQuery*, 10> Consultas();
    static const std::array<const char*, 10>& NomesPipelines();

    TvdQuery qyGeral, qyParicoes, qyDesmames, qyCoberturas, qyIDC, qyParidas, qyPartos, qyRacao, qyPeso, qyOcorrencia;

private:
    TvdQuery m_aux;
};

// The header texts of both layouts.
QString RotuloIntegradoEnquete(const QString& nome);                        // "NOME DO INT:  " + name
QString RotuloPeriodoGEnquete(const QDate& inicio, const QDate& fim);       // "01JAN / 31MAR"
QString RotuloPeriodoCEnquete(const QDate& inicio, const QDate& fim);       // running days "123 - 212"
QString RotuloPeriodoCobCEnquete(const QDate& inicio, const QDate& fim);    // the same 119 days earlier
