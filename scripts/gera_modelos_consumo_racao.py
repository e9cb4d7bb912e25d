#!/usr/bin/env python3
"""Writes the farm's ration consumption templates of the feed mill into share/reports: daily
(mrfabRacaoConsumo.rtm), grouped by ration (mrfabRacaoConsumoSintetico.rtm) and grouped with
each ration's share (mrfabRacaoConsumoPercentual.rtm). Run from the repository root."""
import modelos_comum as comum
from modelos_comum import NEGRITO, VALOR, campo, grava, rotulo

QTD = "#,##0.000"
PERC = "#,##0.00"


def soma(nome, col, esq, topo, larg, formato):
    return comum.soma(nome, col, esq, topo, larg, formato, fonte=NEGRITO)


def linha(nome, topo, larg=190):
    return comum.linha(nome, 0, topo, larg)


def modelo(titulo, colunas, totais):
    """colunas: (name, caption, column, left, width, format or None)."""
    cab = comum.titulo(titulo, 190) + [linha("lnCabecalho", 19)]
    det = []
    for nome, texto, col, esq, larg, formato in colunas:
        extra = {"alinhamento": "direita"} if formato else {}
        cab.append(rotulo("lb" + nome, texto, esq, 21, larg, fonte=NEGRITO, **extra))
        c = campo("ppDB" + nome, col, esq, 0, larg, **extra)
        if formato:
            c["formato"] = formato
        det.append(c)
    cab.append(linha("lnColunas", 27))
    sumario = [linha("lnSumario", 1), rotulo("lbTotal", "Total", 2, 2, 30, fonte=NEGRITO)]
    for nome, texto, col, esq, larg, formato in colunas:
        if col in totais:
            sumario.append(soma("Total" + nome, col, esq, 2, larg, formato))
    return comum.modelo(titulo, {"nome": "BandaCabecalho", "altura": 29, "componentes": cab},
                        {"nome": "BandaDetalhe", "altura": 5, "componentes": det}, "retrato",
                        {"nome": "BandaSumario", "altura": 8, "componentes": sumario})


grava("mrfabRacaoConsumo.rtm", modelo("Listagem de Consumo de Ração", [
    ("dtLancamento", "Data", "dtLancamento", 2, 18, None),
    ("nmRacao", "Ração", "nmRacao", 21, 48, None),
    ("nmFase", "Fase", "nmFase", 70, 26, None),
    ("nmLote", "Lote", "nmLote", 97, 28, None),
    ("Quant", "Quantidade (kg)", "Quant", 126, 22, QTD),
    ("vlCusto", "Custo unit.", "vlCusto", 149, 18, VALOR),
    ("vlCustoTotal", "Custo total", "vlCustoTotal", 168, 21, VALOR)], ["Quant", "vlCustoTotal"]))
grava("mrfabRacaoConsumoSintetico.rtm", modelo("Consumo de Ração Agrupado", [
    ("nmRacao", "Ração", "nmRacao", 2, 90, None),
    ("qtMovRacao", "Quantidade (kg)", "qtMovRacao", 94, 44, QTD),
    ("vlCustoTotal", "Custo total", "vlCustoTotal", 140, 48, VALOR)], ["qtMovRacao", "vlCustoTotal"]))
grava("mrfabRacaoConsumoPercentual.rtm", modelo("Consumo de Ração Agrupado", [
    ("nmRacao", "Ração", "nmRacao", 2, 60, None),
    ("qtMovRacao", "Quantidade (kg)", "qtMovRacao", 63, 26, QTD),
    ("percQtde", "% Qtde.", "percQtde", 90, 18, PERC),
    ("vlCustoUnitario", "Custo unit.", "vlCustoUnitario", 109, 22, VALOR),
    ("vlCustoTotal", "Custo total", "vlCustoTotal", 132, 30, VALOR),
    ("percValor", "% Valor", "percValor", 163, 25, PERC)], ["qtMovRacao", "vlCustoTotal"]))
