#pragma once
// The lot movement aggregates: the column expressions every lot and phase report writes over
// the animal movements (emrMovAnimais AS M) grouped by lot, phase or period. Each operation
// returns a piece of a select list and opens nothing; the aliases are what the lot work
// tables and the report layouts read.
//
// Every item of a fragment ends with ",\n", so fragments follow one another and the caller
// closes its select list with a column of its own. RetornaExpressaoConversao is the one
// exception: its last item has no alias, the caller writes it.
//
// Levels: entries, entry data, exits, exit data, typing and feed read M (and the caller's
// joins: R1 the feed of the lot, X the birth weights of RetornaPesoMedioNascimentoLotes, L
// the lot, I the animal load). The labelled columns, mortality, gain, feed per animal and
// conversion read the aliases of that level, one level up (mortality through "tbl1.").
//
// Fase is a phase code ("4") or a column of the level read ("cdFase"); anything else is
// refused before it becomes SQL text.
#include <QString>

class TmrSQLMovimentoLote {
public:
    // EntCompra, EntDesmame, EntTransfFase, EntTransfLote, EntTransfHospital and TotalEntradas
    // (purchases, weanings and phase transfers in, plus the kinds asked for).
    static QString RetornaExpressaoEntradas(bool IncluiHospital, bool IncluiLote, bool IncluiSala);
    // DataEntrada(F), DataNascimento(2, F), IdadeEntrada, PesoEntrada, PesoTotalEntrada,
    // PesoEntradaRacao (ComPesoRacao), DataMediaNasc, PesoNasc and PesoTotalNasc (ComPesoNascimento).
    static QString RetornaExpressaoDadosEntrada(bool PorFase, bool ComPesoRacao, const QString& Fase, bool ComPesoNascimento);
    // The sale splits of the edition, deaths, sales, replacements, transfers out, usable
    // deaths and TotalSaidas, which never counts a death but counts the usable deaths sold.
    static QString RetornaExpressaoSaidas(bool IncluiHospital, bool IncluiLote, bool IncluiSala, bool IncluiOutrasSaidas);
    // DataSaida(F), IdadeSaida, PesoSaida, PesoTotalSaida, PesoSaidaRacao (ComPesoRacao),
    // PesoSaidaVenda (normal sales) and PesoSaidaVenda2 (every sale), over exits other than deaths.
    static QString RetornaExpressaoDadosSaida(bool ComPesoRacao);
    // Entrada1..Entrada4 with nmEntrada1..nmEntrada4, chosen by the farm's production system.
    static QString RetornaColunasEntradas(bool Agregado, const QString& Fase);
    // Saida1..Saida10 with their labels; the deaths column is text ("5" or "5 / 2").
    static QString RetornaColunasSaidas(bool Agregado, const QString& Fase);
    static QString RetornaExpressaoPercMortalidade();
    // GanhoPesoLeitao and GPD, both 0 for a lot that lost weight or has no exits. The weight and
    // age the animals end at are the exits' means (PesoSaida, IdadeSaida) unless given: a lot
    // still holding animals ends at the mean of its exits and its stock (the lot card).
    static QString RetornaExpressaoGPD(const QString& PesoFinal = QStringLiteral("PesoSaida"),
                                       const QString& IdadeFinal = QStringLiteral("IdadeSaida"));
    // RacaoLeitao by the farm's flTipoCalculoConsumoRacao ("E" per animal in, "S" per animal
    // in less deaths); empty for any other setting.
    static QString RetornaExpressaoRacaoLeitao();
    // "<gain> as GanhoPesoTotal, <conversion>" without the conversion's alias.
    static QString RetornaExpressaoConversao(bool PorFase, bool Agregado);
    // Carcass typing from the animal load I; the labels only in the finishing phase (6).
    static QString RetornaExpressaoTipificacao(const QString& Fase);
    // "( SELECT D.cdLote, ... AS PesoNasc, ... AS Leitoes FROM emrDesmame ... GROUP BY D.cdLote) ",
    // the mean birth weight of each lot's piglets weighted by the piglets weaned into it.
    static QString RetornaPesoMedioNascimentoLotes();
};
