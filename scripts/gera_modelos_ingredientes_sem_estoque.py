#!/usr/bin/env python3
"""Writes the feed mill's shortage template (fabIngredienteSemEstoque.rtm) into share/reports:
what a production that would leave a stock below zero lacks. Run from the repository root."""
import json
import os

NEGRITO = {"negrito": True}
QTD = "#,##0.000"


def rotulo(nome, texto, esq, topo, larg, alt=5, **extra):
    c = {"tipo": "rotulo", "nome": nome, "texto": texto, "esquerda": esq, "topo": topo, "largura": larg, "altura": alt}
    c.update(extra)
    return c


def campo(nome, col, esq, topo, larg, alt=5, **extra):
    c = {"tipo": "campo", "nome": nome, "campo": col, "esquerda": esq, "topo": topo, "largura": larg, "altura": alt}
    c.update(extra)
    return c


def linha(nome, topo, larg=190):
    return {"tipo": "linha", "nome": nome, "esquerda": 0, "topo": topo, "largura": larg, "altura": 0}


COLUNAS = [  # name, caption, column, left, width, number
    ("Tipo", "Tipo", "Tipo", 2, 22, False),
    ("cdProduto", "Código", "cdProduto", 25, 14, False),
    ("nmProduto", "Produto", "nmProduto", 40, 68, False),
    ("Necessario", "Necessário", "Necessario", 109, 26, True),
    ("Estoque", "Estoque", "Estoque", 136, 26, True),
    ("Falta", "Falta", "Falta", 163, 26, True),
]


def modelo():
    cab = [rotulo("Titulo", "Itens sem estoque", 0, 3.8, 190, 7, alinhamento="centro", fonte={"tamanho": 13, "negrito": True}),
           rotulo("Subtitulo", "Não existe estoque suficiente para esta produção.", 0, 11.5, 190, 5, alinhamento="centro"),
           linha("lnCabecalho", 19)]
    det = []
    for nome, titulo, col, esq, larg, numero in COLUNAS:
        extra = {"alinhamento": "direita"} if numero else {}
        cab.append(rotulo("lb" + nome, titulo, esq, 21, larg, fonte=NEGRITO, **extra))
        c = campo("ppDB" + nome, col, esq, 0, larg, **extra)
        if numero:
            c["formato"] = QTD
        det.append(c)
    cab.append(linha("lnColunas", 27))
    return {
        "formato": "mirel-relatorio", "versao": 1, "nome": "Itens sem estoque",
        "pagina": {"papel": "A4", "orientacao": "retrato", "margens": {"esquerda": 10, "direita": 10, "topo": 8, "base": 8}},
        "dados": "ppGeral", "fonte": {"nome": "Arial", "tamanho": 8},
        "bandas": {"cabecalho": {"nome": "BandaCabecalho", "altura": 29, "componentes": cab},
                   "detalhe": {"nome": "BandaDetalhe", "altura": 5, "componentes": det}},
    }


with open(os.path.join("share", "reports", "fabIngredienteSemEstoque.rtm"), "w", encoding="utf-8") as f:
    json.dump(modelo(), f, ensure_ascii=False, indent=2)
    f.write("\n")
