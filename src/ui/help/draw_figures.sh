#!/bin/sh
# Draws the small figures of the built-in guide with ImageMagick; run it after changing them.
set -eu
cd "$(dirname "$0")"
FONT=$(fc-match -f '%{file}' 'IPAPGothic:lang=ja')

# The three steps of the work.
convert -size 600x120 xc:white -font "$FONT" -pointsize 15 -stroke '#305080' -strokewidth 2 -fill '#e8f0fa' \
  -draw 'roundrectangle 10,25 180,95 12,12' -draw 'roundrectangle 215,25 385,95 12,12' \
  -draw 'roundrectangle 420,25 590,95 12,12' \
  -fill '#305080' -draw 'line 183,60 210,60' -draw 'polygon 210,54 212,60 210,66 214,60' \
  -draw 'line 388,60 415,60' -draw 'polygon 415,54 417,60 415,66 419,60' \
  -stroke none -fill black \
  -annotate +42+55 '① 形式を選ぶ' -annotate +48+80 'カタログ' \
  -annotate +245+55 '② 寸法を入力' -annotate +243+80 'パラメータ設定' \
  -annotate +445+55 '③ 仕上げて保存' -annotate +455+80 'レイアウト設定' \
  flow.png

# The keypad directions of the main rows.
convert -size 210x210 xc:white -font "$FONT" -pointsize 22 -stroke '#888888' -strokewidth 1 -fill none \
  -draw 'rectangle 15,15 195,195' -draw 'line 75,15 75,195' -draw 'line 135,15 135,195' \
  -draw 'line 15,75 195,75' -draw 'line 15,135 195,135' \
  -stroke '#c00000' -strokewidth 3 \
  -draw 'line 105,105 105,60' -draw 'line 105,105 105,150' -draw 'line 105,105 60,105' -draw 'line 105,105 150,105' \
  -draw 'line 105,105 72,72' -draw 'line 105,105 138,72' -draw 'line 105,105 72,138' -draw 'line 105,105 138,138' \
  -stroke none -fill black \
  -annotate +38+53 '7' -annotate +98+40 '8' -annotate +158+53 '9' \
  -annotate +28+113 '4' -annotate +170+113 '6' \
  -annotate +38+180 '1' -annotate +98+188 '2' -annotate +158+180 '3' \
  keypad.png

# An outline drawn by rows: lines, a rounded corner, a hole.
convert -size 430x230 xc:white -font "$FONT" -pointsize 14 -fill none -stroke '#c00000' -strokewidth 2 \
  -draw 'line 40,190 300,190' -draw 'line 340,150 340,30' -draw 'line 340,30 40,30' -draw 'line 40,30 40,190' \
  -draw 'arc 260,110 340,190 0,90' \
  -stroke '#0000c0' -draw 'circle 150,110 150,80' \
  -stroke none -fill '#303030' -draw 'circle 40,190 40,185' \
  -fill black \
  -annotate +12+215 '原点から' -annotate +150+210 '5 行 (線)' -annotate +290+208 'a 行 (角の円弧)' \
  -annotate +185+70 'c 行 (円)' -annotate +345+95 '5' -annotate +180+24 '5' -annotate +12+110 '5' \
  rows.png

# Trimming: a rectangle round part of a drawing removes the groups inside it.
convert -size 380x200 xc:white -font "$FONT" -pointsize 14 -fill none -stroke '#c00000' -strokewidth 2 \
  -draw 'rectangle 30,40 170,160' -draw 'rectangle 210,40 350,160' \
  -stroke '#0000c0' -draw 'circle 280,100 280,75' \
  -stroke black -strokewidth 1 -draw 'stroke-dasharray 6 4 rectangle 240,70 320,130' \
  -stroke none -fill black \
  -annotate +45+185 '残るグループ' -annotate +215+185 '中心が枠内の円は消える' \
  trim.png
